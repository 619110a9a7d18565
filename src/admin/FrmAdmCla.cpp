#include "admin/FrmAdmCla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/FrmOtrLisCla.h"
#include "ui/controles.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "domain/establecimiento.h"
#include "platform/grilla.h"
#include "platform/modal.h"

namespace pluva {

FrmAdmCla::FrmAdmCla(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("FrmAdmCla"));
    TipoDeClave(VentanaActual, tipo_, modificar_);
    const auto& d = Clasificacion(tipo_);
    setWindowTitle((modificar_ ? QStringLiteral("Administración > Modificaciones > Clasificaciones > ")
                               : QStringLiteral("Administración > Clasificaciones > ")) +
                   d.titulo);

    PicTit = new QLabel(this);
    PicTit->setObjectName(QStringLiteral("PicTit"));
    PicTit->setPixmap(QPixmap(RutaPrograma(QStringLiteral("Imagenes/AdmCla") + d.sufijoClave + QStringLiteral(".jpg"))));
    TxtNro = CrearTexto(this, "TxtNro", 10);
    TxtNom = CrearTexto(this, "TxtNom", 50);
    TxtSgs = CrearTexto(this, "TxtSgs", 20);
    CboCol = CrearCombo(this, "CboCol");
    TxtBus = CrearTexto(this, "TxtBus", 100);
    TxtBu1 = CrearTexto(this, "TxtBu1", 100);
    TxtBu2 = CrearTexto(this, "TxtBu2", 100);
    TxtBu3 = CrearTexto(this, "TxtBu3", 100);
    ChkBus = new QCheckBox(QStringLiteral("Busqueda Automática (F2)"), this);
    ChkBus->setObjectName(QStringLiteral("ChkBus"));
    CmdBuscar = CrearBoton(this, "CmdBuscar", QStringLiteral("?"));
    VfxCla = new Grilla(this);
    VfxCla->setObjectName(QStringLiteral("VfxCla"));
    CmdNuevo = CrearBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"));
    CmdAceptar = CrearBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"));
    CmdCancelar = CrearBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    auto* datos = new QGridLayout;
    datos->addWidget(new QLabel(QStringLiteral("Nº"), this), 0, 0);
    datos->addWidget(TxtNro, 0, 1);
    datos->addWidget(new QLabel(QStringLiteral("Nombre"), this), 0, 2);
    datos->addWidget(TxtNom, 0, 3);
    datos->addWidget(new QLabel(QStringLiteral("Siglas"), this), 0, 4);
    datos->addWidget(TxtSgs, 0, 5);
    raiz->addLayout(datos);
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar"), this));
    busqueda->addWidget(CboCol);
    for (QLineEdit* t : {TxtBus, TxtBu1, TxtBu2, TxtBu3}) busqueda->addWidget(t, 1);
    busqueda->addWidget(CmdBuscar);
    busqueda->addWidget(ChkBus);
    raiz->addLayout(busqueda);
    raiz->addWidget(VfxCla, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdNuevo);
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    raiz->addLayout(botones);
    TxtBu1->hide();
    TxtBu2->hide();
    TxtBu3->hide();

    InstalarFoco(TxtNom, TxtSgs);
    InstalarFoco(TxtSgs);
    InstalarFoco(CboCol);
    for (QLineEdit* t : {TxtBus, TxtBu1, TxtBu2, TxtBu3}) {
        InstalarFoco(t);
        InstalarTeclas(t, [this](int& k) {
            if (k == 13 || k == 27) return;
            ConvertirMayuscula(k);
            FiltrarComillas(k);
            tecleado_ = true;
        });
        t->installEventFilter(this);
        connect(t, &QLineEdit::textChanged, this, [this] {
            if (ChkBus->isChecked() && tecleado_) CmdBuscar_Click();
        });
    }
    InstalarFiltro(TxtNom, FiltrarTexto, true);
    InstalarFiltro(TxtSgs, FiltrarTexto, true);
    TxtSgs->installEventFilter(this);
    CboCol->installEventFilter(this);
    VfxCla->installEventFilter(this);
    for (QPushButton* b : {CmdNuevo, CmdAceptar, CmdCancelar}) InstalarFoco(b);
    InstalarAyuda(CmdNuevo, QStringLiteral("NU1"));
    InstalarAyuda(CmdAceptar, QStringLiteral("AC1"));
    InstalarAyuda(CmdCancelar, QStringLiteral("CA1"));
    InstalarAyuda(CmdBuscar, QStringLiteral("BUS"));

    connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmCla::CmdNuevo_Click);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmCla::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmCla::CmdCancelar_Click);
    connect(CmdBuscar, &QPushButton::clicked, this, &FrmAdmCla::CmdBuscar_Click);
    connect(CboCol, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (indice >= 0) CboCol_Click();
    });
    connect(ChkBus, &QCheckBox::clicked, this, [this] {
        if (CboCol->count() == 0) return;
        QWidget* caja = TxtBus->isVisible() ? TxtBus : TxtBu1;
        try {
            const int valor = ChkBus->isChecked() ? 1 : 0;
            GuardarPreferenciaBusqueda(AbrirConexion(), valor);
            CmdBuscar->setEnabled(valor != 1);
            if (caja->isVisible() && caja->isEnabled()) caja->setFocus();
            CerrarConexion();
        } catch (const ErrorBaseDatos&) {
            CerrarConexion();
        }
    });
    connect(VfxCla, &QTableWidget::cellClicked, this, [this](int fila, int) {
        if (fila >= 1) VfxCla->SetRow(fila);
        SeleccionarPrimeraFila(*VfxCla);
        Marcar();
    });
    connect(VfxCla, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Space && FilaSeleccionada(*VfxCla)) Marcar();
        if (tecla == Qt::Key_F2 && FilaSeleccionada(*VfxCla)) (TxtBus->isVisible() ? TxtBus : TxtBu1)->setFocus();
        if (tecla == Qt::Key_F5) ExportarGrillaVentana(*VfxCla, windowTitle());
    });
    ConectarGrillaVentana(this, *VfxCla, false);

    // Loading: locked and grey.
    PintarControles(Edicion(), ColorSombraBoton);
    DeshabilitarGrilla(*VfxCla);
    HabilitarControles({TxtNro, TxtNom, TxtSgs, CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, ChkBus, VfxCla, CmdBuscar,
                        CmdAceptar},
                       false);
    CmdNuevo->setFocus();
}

std::vector<QWidget*> FrmAdmCla::Edicion() const { return {TxtNro, TxtNom, TxtSgs, CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3}; }

void FrmAdmCla::ConfigurarGrilla() {
    const auto& d = Clasificacion(tipo_);
    ConfigurarEncabezadoGrilla(*VfxCla, d.titulos);
    ConfigurarAnchosGrilla(*VfxCla, std::vector<int>(d.anchos.begin(), d.anchos.end()));
}

void FrmAdmCla::Listar(bool miembros, bool buscar) {
    const auto& d = Clasificacion(tipo_);
    BusquedaItems b;
    b.miembros = miembros;
    b.buscar = buscar;
    b.opcion = CboCol->currentText();
    b.texto = TxtBus->text();
    b.texto1 = TxtBu1->text();
    b.texto2 = TxtBu2->text();
    b.texto3 = TxtBu3->text();
    b.automatica = ChkBus->isChecked();
    const auto filas = ListarItems(ConexionBaseDatos(), tipo_, b);
    AgregarFilas(*VfxCla, filas);
    NumeroRegistros = static_cast<int>(filas.size());
    if (filas.empty()) MostrarMensajeInformacion(buscar ? d.vacioBusqueda : d.vacioLista);
}

void FrmAdmCla::CboCol_Click() {
    const QString opcion = CboCol->currentText();
    const bool tres = OpcionTresCajas(opcion);
    TxtBus->setVisible(!tres);
    TxtBu1->setVisible(tres);
    TxtBu2->setVisible(tres);
    TxtBu3->setVisible(tres);
    if (opcion == QLatin1String("Clasificados"))
        CmdBuscar_Click();
    else if (!tres)
        TxtBus->setEnabled(true);
}

void FrmAdmCla::CmdBuscar_Click() {
    ConfigurarGrilla();
    if (!TrabajarConConexion([this](Conexion&) { Listar(false, true); })) return;
    FormatearColumnaCasilla(*VfxCla, 6);
}

void FrmAdmCla::Cargar(int claId, const QString& claNom, const QString& claSgs) {
    const auto& d = Clasificacion(tipo_);
    for (QLineEdit* t : {TxtNro, TxtNom, TxtSgs, TxtBus, TxtBu1, TxtBu2, TxtBu3}) t->clear();
    CboCol->clear();
    LimpiarGrilla(*VfxCla, true);
    ConfigurarGrilla();
    CargarComboOpciones(CboCol, d.opciones, static_cast<int>(d.opciones.indexOf(d.opcionDefecto)));
    TrabajarConConexion([&](Conexion& db) {
        if (claId != 0) {
            claId_ = claId;
            TxtNro->setText(QString::number(claId));
            TxtNom->setText(claNom);
            TxtSgs->setText(claSgs);
            LimpiarMarcas(db, tipo_);
            MarcarMiembros(db, tipo_, claId);
            Listar(true, false);
        } else {
            claId_ = NuevoIdClasificacion(db);
            TxtNro->setText(QString::number(claId_));
            LimpiarMarcas(db, tipo_);
            Listar(false, false);
        }
    });
}

void FrmAdmCla::CargarSumunistros(int claId, const QString& claNom, const QString& claSgs) {
    tipo_ = TipoClasificacion::Suministros;
    Cargar(claId, claNom, claSgs);
}

void FrmAdmCla::CargarPrestaciones(int claId, const QString& claNom, const QString& claSgs) {
    tipo_ = TipoClasificacion::Servicios;
    Cargar(claId, claNom, claSgs);
}

void FrmAdmCla::CargarDiagnosticos(int claId, const QString& claNom, const QString& claSgs) {
    tipo_ = TipoClasificacion::Diagnosticos;
    Cargar(claId, claNom, claSgs);
}

void FrmAdmCla::CargarPacientes(int claId, const QString& claNom, const QString& claSgs) {
    tipo_ = TipoClasificacion::Pacientes;
    Cargar(claId, claNom, claSgs);
}

void FrmAdmCla::CmdNuevo_Click() {
    if (!TrabajarConConexion([this](Conexion& db) { NormalizarMarcas(db, tipo_); })) return;
    if (!modificar_) {
        Cargar(0, QString(), QString());
    } else {
        FrmOtrLisCla lista([this](int id, const QString& nombre, const QString& siglas) { Cargar(id, nombre, siglas); },
                           this);
        MostrarModal(lista);
    }
    if (TxtNro->text().isEmpty()) return;

    CargarPreferenciaBusqueda(ChkBus, CmdBuscar);
    FormatearColumnaCasilla(*VfxCla, 6);
    PintarControles(Edicion(), ColorBlanco);
    HabilitarGrilla(*VfxCla);
    tecleado_ = false;
    inactiva_ = false;
    HabilitarControles({ChkBus, TxtNom, TxtSgs, CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, VfxCla}, true);
    CmdAceptar->setEnabled(true);
    CmdNuevo->setEnabled(false);
    FijarColorFondo(CmdNuevo, ColorCaraBoton);
    TxtNom->setFocus();
}

void FrmAdmCla::Marcar() {
    if (inactiva_ || VfxCla->Rows() < 2) return;
    SeleccionarPrimeraFila(*VfxCla);
    const int fila = VfxCla->Row();
    int marca;
    if (VfxCla->TextMatrix(fila, 6) == CasillaVacia)
        marca = 1;
    else if (VfxCla->TextMatrix(fila, 6) == CasillaMarcada)
        marca = 0;
    else
        return;
    if (!TrabajarConConexion(
            [&](Conexion& db) { FijarMarca(db, tipo_, VfxCla->TextMatrix(fila, 0).toInt(), marca); }))
        return;
    VfxCla->SetTextMatrix(fila, 6, marca == 1 ? CasillaMarcada : CasillaVacia);
}

void FrmAdmCla::CmdAceptar_Click() {
    if (inactiva_) return;
    const auto& d = Clasificacion(tipo_);
    PintarControles({TxtNom, TxtSgs, CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3}, ColorBlanco);
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    TxtNom->setText(TxtNom->text().trimmed());
    TxtSgs->setText(TxtSgs->text().trimmed());
    if (ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el nombre."))) return;
    if (ValidarTextoVacio(TxtSgs, QStringLiteral("Registrar las siglas."))) return;
    if (ValidarSignos(TxtSgs)) return;
    bool hay = false;
    try {
        hay = HayMarcados(AbrirConexion(), tipo_);
        CerrarConexion();
    } catch (const ErrorConexion&) {
        return;
    }
    if (!hay) {
        MostrarMensajeAdvertencia(d.sinMarcados + TxtSgs->text() + QStringLiteral(")."));
        return;
    }
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea guardar los registros de la clasificación: (") + TxtSgs->text() +
                                    QStringLiteral(")?"),
                                QStringLiteral("Que")))
        return;

    setEnabled(false);
    setCursor(Qt::WaitCursor);
    const bool guardado = TrabajarConConexion([&](Conexion& db) {
        ConfigurarGrilla();
        Listar(true, false);
        FormatearColumnaCasilla(*VfxCla, 6);
        std::vector<int> miembros;
        for (int r = 1; r < VfxCla->Rows(); ++r)
            if (VfxCla->TextMatrix(r, 6) == CasillaMarcada) miembros.push_back(VfxCla->TextMatrix(r, 0).toInt());
        claId_ = GuardarClasificacion(db, tipo_, claId_, !modificar_, TxtNom->text(), TxtSgs->text(), miembros);
        TxtNro->setText(QString::number(claId_));
    });
    if (!guardado) {
        unsetCursor();
        setEnabled(true);
        return;
    }
    PintarControles(Edicion(), ColorAqua);
    ResaltarGrilla(*VfxCla);
    tecleado_ = false;
    inactiva_ = true;
    HabilitarControles({ChkBus, TxtNom, TxtSgs, CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, VfxCla}, false);
    AnunciarGuardado(this, CmdAceptar, CmdNuevo, CmdNuevo);
}

void FrmAdmCla::CmdCancelar_Click() {
    if (inactiva_) {
        CerrarVentanaTrabajo(this);
        return;
    }
    tecleado_ = false;
    for (QLineEdit* t : {TxtNro, TxtNom, TxtSgs, TxtBus, TxtBu1, TxtBu2, TxtBu3}) t->clear();
    CboCol->clear();
    LimpiarGrilla(*VfxCla, false);
    PintarControles(Edicion(), ColorSombraBoton);
    DeshabilitarGrilla(*VfxCla);
    inactiva_ = true;
    HabilitarControles({ChkBus, TxtNom, TxtSgs, CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, VfxCla}, false);
    CmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(true);
}

bool FrmAdmCla::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && objeto == VfxCla) {
        SeleccionarPrimeraFila(*VfxCla);
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    QWidget* cajaBusqueda = TxtBus->isVisible() ? TxtBus : TxtBu1;
    if ((objeto == TxtSgs || objeto == CboCol) && enter) {
        cajaBusqueda->setFocus();
        return true;
    }
    if (objeto == TxtBus || objeto == TxtBu1 || objeto == TxtBu2 || objeto == TxtBu3) {
        switch (tecla) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (tecleado_) CmdBuscar_Click();
            return true;
        case Qt::Key_Up: CboCol->setFocus(); return true;
        case Qt::Key_Down: VfxCla->setFocus(); return true;
        case Qt::Key_F2: ChkBus->click(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void FrmAdmCla::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::RightButton) MostrarMenuFondo(evento->globalPosition().toPoint());
    QWidget::mousePressEvent(evento);
}

} // namespace pluva
