/*
 * Registers the facility's own health programmes: a grid of code, name, acronym and an active
 * checkbox, with name and acronym boxes. Preparar clears and loads the local list. Validar trims
 * both boxes, requires them, and then, in one database call, checks the name and acronym against
 * local and other programmes and counts the local ones against MaximoProgramasLocales. Guardar
 * stores the trimmed texts. When a save fails with a database error, ConfigurarGuardado reloads
 * the list and runs Validar again, so the warning names the actual cause.
 */
#include "admin/FrmAdmRegPrg.h"

#include <QGridLayout>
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

namespace pluva {
namespace {
// The last width, 320, belongs to the active column, which CargarProgramas formats as a checkbox.
const std::vector<int> kAnchos = {800, 10630, 3000, 320};
} // namespace

FrmAdmRegPrg::FrmAdmRegPrg(const QString& clave, QWidget* padre) : VentanaRegistro(clave, "FrmAdmRegPrg", padre) {
    setWindowTitle(QStringLiteral("Administración > Registros > Programas de Salud"));

    VfxPrg = CrearGrilla(this, "VfxPrg");
    FijarAnchoDisenado(VfxPrg, kAnchos);
    TxtNom = CrearTexto(this, "TxtNom", 200);
    TxtSgs = CrearTexto(this, "TxtSgs", 15);
    CrearBotones();

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(VfxPrg, 1);
    auto* g = new QGridLayout;
    AgregarRotulada(g, QStringLiteral("Nombre:"), TxtNom, 0, 0);
    AgregarRotulada(g, QStringLiteral("Siglas:"), TxtSgs, 1, 0);
    raiz->addLayout(g);
    AgregarFilaBotones(raiz, {CmdNuevo, CmdAceptar, CmdCancelar});

    OrdenarFocoRegistro(CmdNuevo, {TxtNom, TxtSgs}, CmdAceptar, CmdCancelar);
    InstalarFoco(VfxPrg, TxtNom);
    InstalarFiltro(TxtNom, FiltrarTexto, true);
    InstalarFiltro(TxtSgs, FiltrarTexto, true);
    ConectarGrillaVentana(this, *VfxPrg, true);

    FijarCampos({TxtNom, TxtSgs});
    AgregarGrilla(VfxPrg);
    Iniciar();
}

void FrmAdmRegPrg::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxPrg, {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Siglas"),
                                         QStringLiteral("A")});
    ConfigurarAnchosGrilla(*VfxPrg, kAnchos);
}

void FrmAdmRegPrg::CargarProgramas(Conexion& db) {
    std::vector<QStringList> filas;
    // activo is written as a number, and FormatearColumnaCasilla then turns column 3 into a
    // checkbox.
    for (const FilaPrograma& p : ListarProgramasLocales(db))
        filas.push_back({QString::number(p.id), p.nombre, p.siglas, QString::number(p.activo)});
    AgregarFilas(*VfxPrg, filas);
    NumeroRegistros = static_cast<int>(filas.size());
    FormatearColumnaCasilla(*VfxPrg, 3);
}

void FrmAdmRegPrg::Vaciar() {
    TxtNom->clear();
    TxtSgs->clear();
    LimpiarGrilla(*VfxPrg, false);
}

void FrmAdmRegPrg::Preparar(Conexion& db) {
    LimpiarGrilla(*VfxPrg, true);
    ConfigurarGrilla();
    CargarProgramas(db);
}

bool FrmAdmRegPrg::Validar() {
    PintarControles({TxtNom, TxtSgs}, ColorBlanco);
    TxtNom->setText(TxtNom->text().trimmed());
    TxtSgs->setText(TxtSgs->text().trimmed());
    if (ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el nombre del programa de salud."))) return false;
    if (ValidarTextoVacio(TxtSgs, QStringLiteral("Registrar las sglas del programa de salud."))) return false;

    // Paints the box red, warns and moves focus to it. It returns false so that each check below
    // can be written as `return rojo(...)`.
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
    // All five facts are read in one database call. If that call fails, validation fails with no
    // warning here.
    if (!Datos().Ejecutar([&](Conexion& db) {
            nombreLocal = ExisteNombrePrograma(db, nombre, true);
            siglasLocal = ExisteSiglasPrograma(db, siglas, true);
            nombreOtro = ExisteNombrePrograma(db, nombre, false);
            siglasOtro = ExisteSiglasPrograma(db, siglas, false);
            locales = ContarProgramasLocales(db);
        }))
        return false;
    // The first matching case wins, in this order: local name, local acronym, other name, other
    // acronym, limit. For example, a name already local together with an acronym used elsewhere
    // only reports the name.
    if (nombreLocal) return rojo(TxtNom, QStringLiteral("Este programa ya se encuentra registrado."));
    if (siglasLocal) return rojo(TxtSgs, QStringLiteral("Estas siglas ya se encuentran registradas."));
    if (nombreOtro)
        return rojo(TxtNom, QStringLiteral("Este programa ya se encuentra registrado en el menú: Selección > Programas de Salud."));
    if (siglasOtro)
        return rojo(TxtSgs,
                    QStringLiteral("Estas siglas ya se encuentran registradas en el menú: Selección > Programas de Salud."));
    // At the limit, both boxes turn red and focus moves to the acronym box.
    if (locales >= MaximoProgramasLocales) {
        MostrarMensajeAdvertencia(MensajeLimiteProgramas());
        PintarControles({TxtNom, TxtSgs}, ColorRojo);
        TxtSgs->setFocus();
        return false;
    }
    return true;
}

QString FrmAdmRegPrg::PreguntaGuardar() const {
    return QStringLiteral("¿Desea guardar los registros del programa de salud (") + TxtSgs->text() + QStringLiteral(")?");
}

void FrmAdmRegPrg::ConfigurarGuardado(Trabajo& trabajo) {
    // A programme registered meanwhile (or the limit reached): the checks tell which.
    trabajo.SiError([this](const ErrorBaseDatos&) {
        // The list is reloaded first, so Validar sees any programme registered in the meantime. If
        // Validar finds a cause, it shows its own warning and returns false; the generic error
        // appears only when every check passes.
        Datos().Ejecutar([this](Conexion& db) { Recargar(db); });
        if (Validar()) MostrarMensajeError(QStringLiteral("ACError"));
    });
}

void FrmAdmRegPrg::Guardar(Conexion& db) { GuardarProgramaLocal(db, TxtNom->text(), TxtSgs->text()); }

void FrmAdmRegPrg::Recargar(Conexion& db) {
    ConfigurarGrilla();
    CargarProgramas(db);
}

} // namespace pluva
