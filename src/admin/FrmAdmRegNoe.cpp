#include "admin/FrmAdmRegNoe.h"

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

namespace {

// What tells the three kinds apart on screen.
struct Textos {
    const char* ventana;
    QString titulo;
    const char* grilla;
    const char* segundo;
    const char* tercero;
    QString tituloNombre, tituloSegundo, tituloTercero;
    QString vacioNombre, vacioSegundo, vacioTercero;
    QString cosa;            // "medicamento", "insumo", "reactivo"
    QString menuOficial;     // where the official list is chosen
};

Textos TextosDe(int tipo) {
    switch (tipo) {
    case 4:
        return {"FrmAdmRegMed", QStringLiteral("Administración > Registros > Medicamentos NO Esenciales"), "VfxMed", "TxtFof",
                "TxtCon", QStringLiteral("Nombre Genérico"), QStringLiteral("Forma Farmacéutica"),
                QStringLiteral("Concentración"), QStringLiteral("Registrar el nombre genérico."),
                QStringLiteral("Registrar la forma farmacéutica."), QStringLiteral("Registrar la concentración."),
                QStringLiteral("medicamento"), QStringLiteral("Selección > Medicamentos > Medicamentos Esenciales")};
    case 5:
        return {"FrmAdmRegIns", QStringLiteral("Administración > Registros > Insumos NO Esenciales"), "VfxIns", "TxtPre",
                "TxtUni", QStringLiteral("Nombre"), QStringLiteral("Presentación"), QStringLiteral("Unidad de Manejo"),
                QStringLiteral("Registrar el nombre."), QStringLiteral("Registrar la presentación."),
                QStringLiteral("Registrar la unidad de manejo."), QStringLiteral("insumo"),
                QStringLiteral("Selección > Insumos > Insumos Esenciales")};
    default:
        return {"FrmAdmRegRea", QStringLiteral("Administración > Registros > Reactivos NO Esenciales"), "VfxRea", "TxtPre",
                "TxtUni", QStringLiteral("Nombre"), QStringLiteral("Presentación"), QStringLiteral("Unidad de Manejo"),
                QStringLiteral("Registrar el nombre."), QStringLiteral("Registrar la presentación."),
                QStringLiteral("Registrar la unidad de manejo."), QStringLiteral("reactivo"),
                QStringLiteral("Selección > Reactivos > Reactivos Esenciales")};
    }
}

}  // namespace

FrmAdmRegNoe::FrmAdmRegNoe(int tipo, QWidget* padre) : QWidget(padre), tipo_(tipo) {
    const Textos t = TextosDe(tipo);
    setObjectName(QString::fromLatin1(t.ventana));
    setWindowTitle(t.titulo);

    Vfx = new Grilla(this);
    Vfx->setObjectName(QString::fromLatin1(t.grilla));
    TxtNom = CrearTexto(this, "TxtNom", 75);
    TxtSegundo = CrearTexto(this, t.segundo, 45);
    TxtTercero = CrearTexto(this, t.tercero, 45);
    CmdNuevo = CrearBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"));
    CmdAceptar = CrearBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"));
    CmdCancelar = CrearBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Vfx, 1);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(t.tituloNombre + QLatin1Char(':'), this), 0, 0);
    g->addWidget(TxtNom, 0, 1, 1, 3);
    g->addWidget(new QLabel(t.tituloSegundo + QLatin1Char(':'), this), 1, 0);
    g->addWidget(TxtSegundo, 1, 1);
    g->addWidget(new QLabel(t.tituloTercero + QLatin1Char(':'), this), 1, 2);
    g->addWidget(TxtTercero, 1, 3);
    raiz->addLayout(g);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdNuevo);
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    raiz->addLayout(botones);

    setTabOrder(CmdNuevo, TxtNom);
    setTabOrder(TxtNom, TxtSegundo);
    setTabOrder(TxtSegundo, TxtTercero);
    setTabOrder(TxtTercero, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);
    InstalarFoco(TxtNom, TxtSegundo);
    InstalarFoco(TxtSegundo, TxtTercero);
    InstalarFoco(TxtTercero, CmdAceptar);
    InstalarFoco(Vfx, TxtNom);
    for (QPushButton* b : {CmdNuevo, CmdAceptar, CmdCancelar}) InstalarFoco(b);
    InstalarAyuda(CmdNuevo, QStringLiteral("NU1"));
    InstalarAyuda(CmdAceptar, QStringLiteral("AC1"));
    InstalarAyuda(CmdCancelar, QStringLiteral("CA1"));

    for (QLineEdit* caja : {TxtNom, TxtSegundo, TxtTercero}) {
        InstalarTeclas(caja, [this](int& k) {
            if (k != 13 && k != 27) {
                ConvertirMayuscula(k);
                FiltrarTextoSinComa(k);
                tecleado_ = true;
            }
        });
        connect(caja, &QLineEdit::textChanged, this, [this, caja] { Refrescar(caja); });
    }

    connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmRegNoe::CmdNuevo_Click);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmRegNoe::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmRegNoe::CmdCancelar_Click);
    ConectarGrillaVentana(this, *Vfx, true);

    // Opening: locked, grey, no query.
    PintarControles({TxtNom, TxtSegundo, TxtTercero}, ColorSombraBoton);
    DeshabilitarGrilla(*Vfx);
    HabilitarControles({TxtNom, TxtSegundo, TxtTercero, Vfx}, false);
    CmdAceptar->setEnabled(false);
    CmdNuevo->setFocus();
}

void FrmAdmRegNoe::ConfigurarGrilla() {
    const Textos t = TextosDe(tipo_);
    ConfigurarEncabezadoGrilla(*Vfx, {QStringLiteral("Código"), t.tituloNombre, t.tituloSegundo, t.tituloTercero});
    ConfigurarAnchosGrilla(*Vfx, {750, 6000, 4000, 4000});
}

void FrmAdmRegNoe::Llenar(bool similares) {
    ConfigurarGrilla();
    Conexion& db = ConexionBaseDatos();
    const auto filas = similares ? NoEsencialesSimilares(db, tipo_, TxtNom->text(), TxtSegundo->text(), TxtTercero->text())
                                 : PrimerosNoEsenciales(db, tipo_);
    std::vector<QStringList> texto;
    for (const FilaNoEsencial& f : filas) texto.push_back({f.codigo, f.nombre, f.segundo, f.tercero});
    AgregarFilas(*Vfx, texto);
    NumeroRegistros = static_cast<int>(texto.size());
}

void FrmAdmRegNoe::Refrescar(QLineEdit* caja) {
    if (!tecleado_ || cerrar_) return;
    const int limite = caja == TxtNom ? 8 : 3;
    if (caja->cursorPosition() >= limite) return;
    try {
        AbrirConexion();
        Llenar(true);
        CerrarConexion();
    } catch (const ErrorBaseDatos&) {
        CerrarConexion();
    }
}

void FrmAdmRegNoe::CmdNuevo_Click() {
    LimpiarGrilla(*Vfx, true);
    for (QLineEdit* caja : {TxtNom, TxtSegundo, TxtTercero}) caja->clear();  // still closable: no refresh
    if (!TrabajarConConexion([this](Conexion&) { Llenar(false); })) return;
    PintarControles({TxtNom, TxtSegundo, TxtTercero}, ColorBlanco);
    HabilitarGrilla(*Vfx);
    cerrar_ = false;
    HabilitarControles({TxtNom, TxtSegundo, TxtTercero, Vfx}, true);
    CmdAceptar->setEnabled(true);
    CmdNuevo->setEnabled(false);
    FijarColorFondo(CmdNuevo, ColorCaraBoton);
    TxtNom->setFocus();
}

bool FrmAdmRegNoe::Validar() {
    const Textos t = TextosDe(tipo_);
    PintarControles({TxtNom, TxtSegundo, TxtTercero}, ColorBlanco);
    for (QLineEdit* caja : {TxtNom, TxtSegundo, TxtTercero}) caja->setText(caja->text().trimmed());
    if (tipo_ == 4) {
        if (ValidarTextoVacio(TxtNom, t.vacioNombre) || ValidarSignos(TxtNom)) return false;
        if (ValidarTextoVacio(TxtSegundo, t.vacioSegundo) || ValidarSignos(TxtSegundo)) return false;
        if (ValidarTextoVacio(TxtTercero, t.vacioTercero)) return false;
    } else {
        if (ValidarTextoVacio(TxtNom, t.vacioNombre)) return false;
        if (ValidarTextoVacio(TxtSegundo, t.vacioSegundo)) return false;
        if (ValidarTextoVacio(TxtTercero, t.vacioTercero)) return false;
        if (ValidarSignos(TxtSegundo)) return false;
    }
    bool propio = false;
    bool oficial = false;
    try {
        Conexion& db = AbrirConexion();
        propio = ExisteNoEsencial(db, tipo_, TxtNom->text(), TxtSegundo->text(), TxtTercero->text());
        oficial = !propio && ExisteNoEsencialOficial(db, tipo_, TxtNom->text(), TxtSegundo->text(), TxtTercero->text());
        CerrarConexion();
    } catch (const ErrorConexion&) {
        return false;
    }
    if (propio || oficial) {
        MostrarMensajeAdvertencia(QStringLiteral("Este ") + t.cosa +
                                  (propio ? QStringLiteral(" ya se encuentra registrado.")
                                          : QStringLiteral(" ya se encuentra registrado en el menú: ") + t.menuOficial +
                                                QLatin1Char('.')));
        TxtNom->setFocus();
        return false;
    }
    return true;
}

void FrmAdmRegNoe::CmdAceptar_Click() {
    if (cerrar_ || !Validar()) return;
    const Textos t = TextosDe(tipo_);
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea guardar los registros del ") + t.cosa + QStringLiteral(" no esencial?"),
                                QStringLiteral("Que")))
        return;
    setEnabled(false);
    setCursor(Qt::WaitCursor);
    ConfigurarGrilla();
    try {
        Conexion& db = AbrirConexion();
        GuardarNoEsencial(db, tipo_, TxtNom->text(), TxtSegundo->text(), TxtTercero->text());
        Llenar(true);
        CerrarConexion();
    } catch (const ErrorConexion&) {
        unsetCursor();
        setEnabled(true);
        return;
    } catch (const ErrorDuplicado&) {
        CerrarConexion();
        unsetCursor();
        setEnabled(true);
        MostrarMensajeAdvertencia(QStringLiteral("Este ") + t.cosa + QStringLiteral(" ya se encuentra registrado."));
        TxtNom->setFocus();
        return;
    } catch (const ErrorBaseDatos&) {
        CerrarConexion();
        unsetCursor();
        setEnabled(true);
        MostrarMensajeError(QStringLiteral("ACError"));
        return;
    }
    PintarControles({TxtNom, TxtSegundo, TxtTercero}, ColorAqua);
    ResaltarGrilla(*Vfx);
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    cerrar_ = true;
    HabilitarControles({TxtNom, TxtSegundo, TxtTercero, Vfx}, false);
    AnunciarGuardado(this, CmdAceptar, CmdNuevo, CmdNuevo);
}

void FrmAdmRegNoe::CmdCancelar_Click() {
    if (cerrar_) {
        CerrarVentanaTrabajo(this);
        return;
    }
    tecleado_ = false;
    cerrar_ = true;
    for (QLineEdit* caja : {TxtNom, TxtSegundo, TxtTercero}) caja->clear();
    LimpiarGrilla(*Vfx, false);
    PintarControles({TxtNom, TxtSegundo, TxtTercero}, ColorSombraBoton);
    DeshabilitarGrilla(*Vfx);
    HabilitarControles({TxtNom, TxtSegundo, TxtTercero, Vfx}, false);
    CmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(true);
}

void FrmAdmRegNoe::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::RightButton) MostrarMenuFondo(evento->globalPosition().toPoint());
    QWidget::mousePressEvent(evento);
}

} // namespace pluva
