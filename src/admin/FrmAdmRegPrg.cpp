#include "admin/FrmAdmRegPrg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/catalogos_locales.h"
#include "ui/controles.h"
#include "core/ayudas.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "platform/grilla.h"

namespace pluva {

FrmAdmRegPrg::FrmAdmRegPrg(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("FrmAdmRegPrg"));
    setWindowTitle(QStringLiteral("Administración > Registros > Programas de Salud"));

    VfxPrg = new Grilla(this);
    VfxPrg->setObjectName(QStringLiteral("VfxPrg"));
    TxtNom = CrearTexto(this, "TxtNom", 200);
    TxtSgs = CrearTexto(this, "TxtSgs", 15);
    CmdNuevo = CrearBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"));
    CmdAceptar = CrearBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"));
    CmdCancelar = CrearBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(VfxPrg, 1);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Nombre:"), this), 0, 0);
    g->addWidget(TxtNom, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Siglas:"), this), 1, 0);
    g->addWidget(TxtSgs, 1, 1);
    raiz->addLayout(g);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdNuevo);
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    raiz->addLayout(botones);

    setTabOrder(CmdNuevo, TxtNom);
    setTabOrder(TxtNom, TxtSgs);
    setTabOrder(TxtSgs, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);
    InstalarFoco(TxtNom, TxtSgs);
    InstalarFoco(TxtSgs, CmdAceptar);
    InstalarFoco(VfxPrg, TxtNom);
    for (QPushButton* b : {CmdNuevo, CmdAceptar, CmdCancelar}) InstalarFoco(b);
    InstalarAyuda(CmdAceptar, QStringLiteral("AC1"));
    InstalarAyuda(CmdNuevo, QStringLiteral("NU1"));
    InstalarAyuda(CmdCancelar, QStringLiteral("CA1"));
    InstalarFiltro(TxtNom, FiltrarTexto, true);
    InstalarFiltro(TxtSgs, FiltrarTexto, true);

    connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmRegPrg::CmdNuevo_Click);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmRegPrg::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmRegPrg::CmdCancelar_Click);
    ConectarGrillaVentana(this, *VfxPrg, true);

    PintarControles({TxtNom, TxtSgs}, ColorSombraBoton);
    DeshabilitarGrilla(*VfxPrg);
    HabilitarControles({TxtNom, TxtSgs, VfxPrg}, false);
    CmdAceptar->setEnabled(false);
    CmdNuevo->setFocus();
}

void FrmAdmRegPrg::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxPrg, {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Siglas"),
                                         QStringLiteral("A")});
    ConfigurarAnchosGrilla(*VfxPrg, {800, 10630, 3000, 320});
}

void FrmAdmRegPrg::CargarProgramas() {
    std::vector<QStringList> filas;
    for (const FilaPrograma& p : ListarProgramasLocales(ConexionBaseDatos()))
        filas.push_back({QString::number(p.id), p.nombre, p.siglas, QString::number(p.activo)});
    AgregarFilas(*VfxPrg, filas);
    NumeroRegistros = static_cast<int>(filas.size());
}

void FrmAdmRegPrg::CmdNuevo_Click() {
    LimpiarGrilla(*VfxPrg, true);
    TxtNom->clear();
    TxtSgs->clear();
    ConfigurarGrilla();
    if (!TrabajarConConexion([this](Conexion&) { CargarProgramas(); })) return;
    FormatearColumnaCasilla(*VfxPrg, 3);
    PintarControles({TxtNom, TxtSgs}, ColorBlanco);
    HabilitarGrilla(*VfxPrg);
    inactiva_ = false;
    HabilitarControles({TxtNom, TxtSgs, VfxPrg}, true);
    CmdAceptar->setEnabled(true);
    CmdNuevo->setEnabled(false);
    FijarColorFondo(CmdNuevo, ColorCaraBoton);
}

bool FrmAdmRegPrg::Validar() {
    PintarControles({TxtNom, TxtSgs}, ColorBlanco);
    TxtNom->setText(TxtNom->text().trimmed());
    TxtSgs->setText(TxtSgs->text().trimmed());
    if (ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el nombre del programa de salud."))) return false;
    if (ValidarTextoVacio(TxtSgs, QStringLiteral("Registrar las sglas del programa de salud."))) return false;

    auto rojo = [](QLineEdit* t, const QString& mensaje) {
        FijarColorFondo(t, ColorRojo);
        MostrarMensajeAdvertencia(mensaje);
        t->setFocus();
        return false;
    };
    const QString nombre = TxtNom->text();
    const QString siglas = TxtSgs->text();
    bool nombreLocal = false, siglasLocal = false, nombreOtro = false, siglasOtro = false;
    int locales = 0;
    try {
        Conexion& db = AbrirConexion();
        nombreLocal = ExisteNombrePrograma(db, nombre, true);
        siglasLocal = ExisteSiglasPrograma(db, siglas, true);
        nombreOtro = ExisteNombrePrograma(db, nombre, false);
        siglasOtro = ExisteSiglasPrograma(db, siglas, false);
        locales = ContarProgramasLocales(db);
        CerrarConexion();
    } catch (const ErrorConexion&) {
        return false;
    }
    if (nombreLocal) return rojo(TxtNom, QStringLiteral("Este programa ya se encuentra registrado."));
    if (siglasLocal) return rojo(TxtSgs, QStringLiteral("Estas siglas ya se encuentran registradas."));
    if (nombreOtro)
        return rojo(TxtNom, QStringLiteral("Este programa ya se encuentra registrado en el menú: Selección > Programas de Salud."));
    if (siglasOtro)
        return rojo(TxtSgs,
                    QStringLiteral("Estas siglas ya se encuentran registradas en el menú: Selección > Programas de Salud."));
    if (locales >= MaximoProgramasLocales) {
        MostrarMensajeAdvertencia(
            QStringLiteral("El Sistema PLUVA no permitirá registrar o seleccionar más de 25 programas de Salud."));
        PintarControles({TxtNom, TxtSgs}, ColorRojo);
        TxtSgs->setFocus();
        return false;
    }
    return true;
}

void FrmAdmRegPrg::CmdAceptar_Click() {
    if (inactiva_ || !Validar()) return;
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea guardar los registros del programa de salud (") + TxtSgs->text() +
                                    QStringLiteral(")?"),
                                QStringLiteral("Que")))
        return;
    setEnabled(false);
    setCursor(Qt::WaitCursor);
    ConfigurarGrilla();
    try {
        Conexion& db = AbrirConexion();
        GuardarProgramaLocal(db, TxtNom->text(), TxtSgs->text());
        CargarProgramas();
        CerrarConexion();
    } catch (const ErrorConexion&) {
        unsetCursor();
        setEnabled(true);
        return;
    } catch (const ErrorBaseDatos&) {
        // A programme registered meanwhile (or the limit reached): the checks tell which.
        try {
            CargarProgramas();
        } catch (const ErrorBaseDatos&) {
        }
        CerrarConexion();
        unsetCursor();
        setEnabled(true);
        FormatearColumnaCasilla(*VfxPrg, 3);
        if (Validar()) MostrarMensajeError(QStringLiteral("ACError"));
        return;
    }
    FormatearColumnaCasilla(*VfxPrg, 3);
    PintarControles({TxtNom, TxtSgs}, ColorAqua);
    ResaltarGrilla(*VfxPrg);
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    HabilitarControles({TxtNom, TxtSgs, VfxPrg}, false);
    inactiva_ = true;
    AnunciarGuardado(this, CmdAceptar, CmdNuevo, CmdNuevo);
}

void FrmAdmRegPrg::CmdCancelar_Click() {
    if (inactiva_) {
        CerrarVentanaTrabajo(this);
        return;
    }
    TxtNom->clear();
    TxtSgs->clear();
    LimpiarGrilla(*VfxPrg, false);
    PintarControles({TxtNom, TxtSgs}, ColorSombraBoton);
    DeshabilitarGrilla(*VfxPrg);
    inactiva_ = true;
    HabilitarControles({TxtNom, TxtSgs, VfxPrg}, false);
    CmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(true);
}

void FrmAdmRegPrg::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::RightButton) MostrarMenuFondo(evento->globalPosition().toPoint());
    QWidget::mousePressEvent(evento);
}

} // namespace pluva
