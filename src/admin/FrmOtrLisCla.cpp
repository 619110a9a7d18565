#include "admin/FrmOtrLisCla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/clasificaciones.h"
#include "ui/controles.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "domain/establecimiento.h"
#include "platform/grilla.h"

namespace pluva {

FrmOtrLisCla::FrmOtrLisCla(Receptor receptor, QWidget* padre) : QDialog(padre), receptor_(std::move(receptor)) {
    setObjectName(QStringLiteral("FrmOtrLisCla"));
    setWindowTitle(QStringLiteral("Lista de Clasificaciones"));
    TipoClasificacion tipo;
    bool modificar = false;
    if (TipoDeClave(VentanaActual, tipo, modificar) && modificar) claTip_ = static_cast<int>(tipo);
    if (claTip_ == 0) receptor_ = nullptr;  // any other key: accepting only closes

    CboCol = CrearCombo(this, "CboCol");
    TxtBus = CrearTexto(this, "TxtBus", 50);
    CmdBuscar = CrearBoton(this, "CmdBuscar", QStringLiteral("?"));
    ChkBus = new QCheckBox(QStringLiteral("Busqueda Automática (F2)"), this);
    ChkBus->setObjectName(QStringLiteral("ChkBus"));
    VfxLis = new Grilla(this);
    VfxLis->setObjectName(QStringLiteral("VfxLis"));
    CmdAceptar = CrearBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"));
    CmdCancelar = CrearBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"));

    auto* raiz = new QVBoxLayout(this);
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar:"), this));
    busqueda->addWidget(CboCol);
    busqueda->addWidget(TxtBus, 1);
    busqueda->addWidget(CmdBuscar);
    busqueda->addWidget(ChkBus);
    raiz->addLayout(busqueda);
    raiz->addWidget(VfxLis, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    raiz->addLayout(botones);

    InstalarFiltro(TxtBus, FiltrarComillas, true);
    InstalarFoco(TxtBus);
    InstalarFoco(CboCol);
    InstalarFoco(CmdAceptar);
    InstalarFoco(CmdCancelar);
    InstalarAyuda(CmdAceptar, QStringLiteral("AC4"));
    InstalarAyuda(CmdCancelar, QStringLiteral("CA1"));
    InstalarAyuda(CmdBuscar, QStringLiteral("BUS"));
    for (QWidget* w : {static_cast<QWidget*>(TxtBus), static_cast<QWidget*>(CboCol), static_cast<QWidget*>(VfxLis)})
        w->installEventFilter(this);

    connect(CmdBuscar, &QPushButton::clicked, this, &FrmOtrLisCla::CmdBuscar_Click);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrLisCla::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmOtrLisCla::CmdCancelar_Click);
    connect(TxtBus, &QLineEdit::textChanged, this, [this] {
        if (ChkBus->isChecked()) CmdBuscar_Click();
    });
    connect(ChkBus, &QCheckBox::clicked, this, [this] {
        if (CboCol->count() == 0) return;
        try {
            const int valor = ChkBus->isChecked() ? 1 : 0;
            GuardarPreferenciaBusqueda(AbrirConexion(), valor);
            CmdBuscar->setEnabled(valor != 1);
            if (TxtBus->isVisible() && TxtBus->isEnabled()) TxtBus->setFocus();
            CerrarConexion();
        } catch (const ErrorBaseDatos&) {
            CerrarConexion();
        }
    });
    connect(VfxLis, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        switch (tecla) {
        case Qt::Key_Delete: Eliminar(); break;
        case Qt::Key_F2: if (TxtBus->isVisible()) TxtBus->setFocus(); break;
        case Qt::Key_Escape: CmdCancelar_Click(); break;
        case Qt::Key_F5: ExportarGrillaVentana(*VfxLis, QStringLiteral("Lista de Clasificaciones")); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: CmdAceptar_Click(); break;
        default: break;
        }
    });
    connect(VfxLis, &Grilla::MenuSolicitado, this,
            [this](const QPoint& p) { MostrarMenuGrilla(*VfxLis, p, QStringLiteral("Lista de Clasificaciones")); });

    CargarComboOpciones(CboCol, {QStringLiteral("Nº"), QStringLiteral("Nombre"), QStringLiteral("Siglas")}, 2);
    CargarPreferenciaBusqueda(ChkBus, CmdBuscar);
    HabilitarGrilla(*VfxLis);
    Cargar(false);
    if (VfxLis->Rows() < 2) Deshabilitar();
}

void FrmOtrLisCla::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("Nº"), QStringLiteral("Nombre"), QStringLiteral("Siglas"),
                                         QStringLiteral("Clasificados")});
    ConfigurarAnchosGrilla(*VfxLis, {500, 3450, 1680, 1050});
}

void FrmOtrLisCla::Cargar(bool busqueda) {
    ConfigurarGrilla();
    std::vector<FilaClasificacion> filas;
    const bool listado = TrabajarConConexion([&](Conexion& db) {
        filas = ListarClasificaciones(db, claTip_, busqueda ? CboCol->currentText() : QString(), TxtBus->text());
    });
    if (!listado) return;
    std::vector<QStringList> texto;
    for (const FilaClasificacion& f : filas)
        texto.push_back({QString::number(f.id), f.nombre, f.siglas, QString::number(f.miembros)});
    AgregarFilas(*VfxLis, texto);
    NumeroRegistros = static_cast<int>(texto.size());
    if (texto.empty())
        MostrarMensajeInformacion(busqueda ? QStringLiteral("No hay clasificaciones con esa búsqueda.")
                                           : QStringLiteral("No hay clasificaciones registradas."));
}

void FrmOtrLisCla::CmdBuscar_Click() { Cargar(true); }

void FrmOtrLisCla::CmdAceptar_Click() {
    if (!FilaSeleccionada(*VfxLis) || VfxLis->Rows() < 2) {
        MostrarMensajeAdvertencia(QStringLiteral("ACLista"));
        return;
    }
    const int fila = VfxLis->Row();
    const int id = VfxLis->TextMatrix(fila, 0).toInt();
    const QString nombre = VfxLis->TextMatrix(fila, 1);
    const QString siglas = VfxLis->TextMatrix(fila, 2);
    hide();
    if (receptor_) receptor_(id, nombre, siglas);
    accept();
}

void FrmOtrLisCla::CmdCancelar_Click() { reject(); }

void FrmOtrLisCla::Eliminar() {
    if (VfxLis->Rows() < 2) return;
    const int fila = VfxLis->Row() < 1 ? 1 : VfxLis->Row();
    const QString nombre = VfxLis->TextMatrix(fila, 1);
    MarcarSeleccionRoja(*VfxLis);
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea eliminar la clasificación: (") + nombre + QStringLiteral(")?"),
                                QStringLiteral("Exc")) ||
        !MostrarMensajePregunta(
            QStringLiteral("¿Esta totalmente seguro que desea eliminar la clasificación: (") + nombre + QStringLiteral(")?"),
            QStringLiteral("Exc"))) {
        SeleccionarPrimeraFila(*VfxLis);
        return;
    }
    try {
        EliminarClasificacion(AbrirConexion(), VfxLis->TextMatrix(fila, 0).toInt());
        CerrarConexion();
    } catch (const ErrorConexion&) {
        return;
    } catch (const ErrorBaseDatos&) {
        CerrarConexion();
        SeleccionarPrimeraFila(*VfxLis);
        MostrarMensajeError(QStringLiteral("ACError"));
        return;
    }
    VfxLis->RemoveItem(fila);
    SeleccionarPrimeraFila(*VfxLis);
    MostrarMensajeInformacion(QStringLiteral("La clasificación se eliminó correctamente."));
    if (VfxLis->Rows() < 2) {
        Deshabilitar();
        FijarColorFondo(CmdCancelar, ColorAmarillo);
        CmdCancelar->setFocus();
    } else {
        VfxLis->setFocus();
    }
}

void FrmOtrLisCla::Deshabilitar() {
    HabilitarControles({CboCol, TxtBus, CmdBuscar, VfxLis, ChkBus, CmdAceptar}, false);
    CmdAceptar->setDefault(false);
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
}

void FrmOtrLisCla::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool FrmOtrLisCla::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == VfxLis) {
            SeleccionarPrimeraFila(*VfxLis);
            FijarColorFondo(CmdAceptar, ColorAmarillo);
            CmdAceptar->setDefault(true);
        } else {
            HabilitarGrilla(*VfxLis);
            FijarColorFondo(CmdAceptar, ColorCaraBoton);
            CmdAceptar->setDefault(false);
        }
    } else if (evento->type() == QEvent::KeyPress && objeto != VfxLis) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (objeto == TxtBus) {
            switch (tecla) {
            case Qt::Key_Return:
            case Qt::Key_Enter: CmdBuscar_Click(); return true;
            case Qt::Key_Down: VfxLis->setFocus(); return true;
            case Qt::Key_Up: CboCol->setFocus(); return true;
            case Qt::Key_F2:
                ChkBus->click();
                return true;
            default: break;
            }
        } else if (objeto == CboCol && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            if (TxtBus->isVisible()) TxtBus->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace pluva
