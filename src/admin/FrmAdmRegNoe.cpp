/*
 * Implements the one register window for non-essential items of kind 4, 5 or 6. TextosDe supplies,
 * per kind, the window and control names, the titles, the empty-field messages, the item word and
 * the menu of the official list. The constructor builds a grid above a name box and two describing
 * boxes. Preparar fills the grid with the first entries, and while editing Refrescar refills it
 * with entries like the typed texts. Validar checks the boxes and both lists before Guardar stores
 * the entry. tecleado_ is set by keystrokes and cleared when the state becomes Bloqueado, so
 * refreshes only follow real typing.
 */
#include "admin/FrmAdmRegNoe.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/catalogos_locales.h"
#include "admin/orden_registro.h"
#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "platform/grilla.h"
#include "ui/cajas.h"
#include "ui/tamano.h"
#include "ui/controles.h"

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

// Only 4 and 5 are matched; every other value, 6 included, gets the reagent texts. Only medicines
// use TxtFof and TxtCon for the second and third boxes; supplies and reagents share TxtPre and
// TxtUni.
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

// Four design widths, one per grid column (code, name, second, third). The constructor applies
// them, and so does each ConfigurarGrilla, which runs before every fill.
const std::vector<int> kAnchos = {750, 6000, 4000, 4000};

}  // namespace

// TextosDe is called in the initializer list because the base needs the kind's window name before
// the body runs; the body calls it again for the rest of the texts.
FrmAdmRegNoe::FrmAdmRegNoe(int tipo, const QString& clave, QWidget* padre)
    : VentanaRegistro(clave, TextosDe(tipo).ventana, padre), tipo_(tipo) {
    const Textos t = TextosDe(tipo);
    setWindowTitle(t.titulo);

    Vfx = CrearGrilla(this, t.grilla);
    FijarAnchoDisenado(Vfx, kAnchos);
    TxtNom = CrearTexto(this, "TxtNom", 75);
    TxtSegundo = CrearTexto(this, t.segundo, 45);
    TxtTercero = CrearTexto(this, t.tercero, 45);
    CrearBotones();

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
    AgregarFilaBotones(raiz, {CmdNuevo, CmdAceptar, CmdCancelar});

    OrdenarFocoRegistro(CmdNuevo, {TxtNom, TxtSegundo, TxtTercero}, CmdAceptar, CmdCancelar);
    InstalarFoco(Vfx, TxtNom);

    // Enter (13) and Escape (27) pass through untouched. Any other key goes through
    // ConvertirMayuscula and FiltrarTextoSinComa and marks tecleado_, which arms Refrescar.
    for (QLineEdit* caja : {TxtNom, TxtSegundo, TxtTercero}) {
        InstalarTeclas(caja, [this](int& k) {
            if (k != 13 && k != 27) {
                ConvertirMayuscula(k);
                FiltrarTextoSinComa(k);
                tecleado_ = true;
            }
        });
        // Every text change reaches Refrescar, including programmatic ones such as clear() in
        // Vaciar and the trimming in Validar, so Refrescar must do its own filtering.
        connect(caja, &QLineEdit::textChanged, this, [this, caja] { Refrescar(caja); });
    }
    ConectarGrillaVentana(this, *Vfx, true);

    // Opening: locked, grey, no query.
    FijarCampos({TxtNom, TxtSegundo, TxtTercero});
    AgregarGrilla(Vfx);
    FijarFocoEdicion(TxtNom);
    Iniciar();
}

void FrmAdmRegNoe::ConfigurarGrilla() {
    const Textos t = TextosDe(tipo_);
    ConfigurarEncabezadoGrilla(*Vfx, {QStringLiteral("Código"), t.tituloNombre, t.tituloSegundo, t.tituloTercero});
    ConfigurarAnchosGrilla(*Vfx, kAnchos);
}

// similares picks the query. When true, it matches on the current texts of all three boxes; when
// false, it loads the first entries of the kind. NumeroRegistros ends up as the number of rows
// added.
void FrmAdmRegNoe::Llenar(Conexion& db, bool similares) {
    ConfigurarGrilla();
    const auto filas = similares ? NoEsencialesSimilares(db, tipo_, TxtNom->text(), TxtSegundo->text(), TxtTercero->text())
                                 : PrimerosNoEsenciales(db, tipo_);
    std::vector<QStringList> texto;
    for (const FilaNoEsencial& f : filas) texto.push_back({f.codigo, f.nombre, f.segundo, f.tercero});
    AgregarFilas(*Vfx, texto);
    NumeroRegistros = static_cast<int>(texto.size());
}

// While editing, the first characters typed into a box list the similar entries.
void FrmAdmRegNoe::Refrescar(QLineEdit* caja) {
    // A change made without typing, or outside the editing state, does not query the database.
    if (!tecleado_ || Estado() != EstadoRegistro::Edicion) return;
    // The cursor limit is 8 for the name box and 3 for the other two. For example, with the name
    // cursor at 7 the list refreshes, but once the cursor reaches 8 it stays as it was.
    const int limite = caja == TxtNom ? 8 : 3;
    if (caja->cursorPosition() >= limite) return;
    // A list that could not be refreshed keeps what it shows; the save checks again.
    Datos().SiError([](const ErrorBaseDatos&) {}).Ejecutar([this](Conexion& db) { Llenar(db, true); });
}

void FrmAdmRegNoe::Vaciar() {
    for (QLineEdit* caja : {TxtNom, TxtSegundo, TxtTercero}) caja->clear();  // not editing: no refresh
    LimpiarGrilla(*Vfx, false);
}

// The grid is cleared and then loaded with the first entries, not the similar ones.
void FrmAdmRegNoe::Preparar(Conexion& db) {
    LimpiarGrilla(*Vfx, true);
    Llenar(db, false);
}

void FrmAdmRegNoe::EstadoFijado(EstadoRegistro estado) {
    if (estado == EstadoRegistro::Bloqueado) tecleado_ = false;
}

// All three boxes are painted white first, so a mark left by an earlier failed check is removed.
// The trimmed texts are written back into the boxes, and those are the texts that get checked and
// saved.
bool FrmAdmRegNoe::Validar() {
    const Textos t = TextosDe(tipo_);
    PintarControles({TxtNom, TxtSegundo, TxtTercero}, ColorBlanco);
    for (QLineEdit* caja : {TxtNom, TxtSegundo, TxtTercero}) caja->setText(caja->text().trimmed());
    // For medicines, signs are checked on the name and the second box, each right after its empty
    // check. For the other kinds, signs are checked only on the second box, and only after all
    // three boxes are known to be non-empty.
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
    // If the query fails, validation fails with no warning here. The official list is queried only
    // when the entry is not already in the facility's own list.
    if (!Datos().Ejecutar([&](Conexion& db) {
            propio = ExisteNoEsencial(db, tipo_, TxtNom->text(), TxtSegundo->text(), TxtTercero->text());
            oficial = !propio && ExisteNoEsencialOficial(db, tipo_, TxtNom->text(), TxtSegundo->text(), TxtTercero->text());
        }))
        return false;
    // For example, a supply already in the official list gives "Este insumo ya se encuentra
    // registrado en el menú: Selección > Insumos > Insumos Esenciales."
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

QString FrmAdmRegNoe::PreguntaGuardar() const {
    return QStringLiteral("¿Desea guardar los registros del ") + TextosDe(tipo_).cosa + QStringLiteral(" no esencial?");
}

// A duplicate rejected at save time gets the same warning and focus as the own-list case in
// Validar.
void FrmAdmRegNoe::ConfigurarGuardado(Trabajo& trabajo) {
    trabajo.SiDuplicado([this](const ErrorDuplicado&) {
        MostrarMensajeAdvertencia(QStringLiteral("Este ") + TextosDe(tipo_).cosa + QStringLiteral(" ya se encuentra registrado."));
        TxtNom->setFocus();
    });
}

void FrmAdmRegNoe::Guardar(Conexion& db) {
    ConfigurarGrilla();
    GuardarNoEsencial(db, tipo_, TxtNom->text(), TxtSegundo->text(), TxtTercero->text());
}

// After a save, the grid shows the entries similar to the texts just saved rather than the first
// entries.
void FrmAdmRegNoe::Recargar(Conexion& db) { Llenar(db, true); }

} // namespace pluva
