/*
 * Window-test plumbing for the pickers. SetUp registers the picker windows, adds user 4 with
 * person references, and installs two hooks: one answers fixed pop-up menus from the queue filled
 * by ElegirMenu, and the other hands each modal window to the script that Guion registered for its
 * objectName. Mostrar opens a picker from the LlamadorPrueba caller with the fixture's peticion.
 * TearDown fails the test if queued menu choices are left over. RegistroSustituto saves through
 * the function it is given and reports the new id to its caller.
 */
#include "support/selectores_prueba.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "catalog/registro_selectores.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "core/ventanas.h"
#include "platform/grilla.h"
#include "support/catalogo_prueba.h"

namespace pluva::prueba {

RegistroSustituto::RegistroSustituto(const QString& clave, QWidget* llamador, const PeticionSelector& peticion,
                                     std::function<int(Conexion&)> guardar)
    : VentanaModal(clave, "RegistroSustituto", llamador), accion(peticion.accion), idSeleccionado(peticion.id),
      tipo(peticion.tipo), guardar_(std::move(guardar)) {}

void RegistroSustituto::Guardar() {
    int id = 0;
    // If Datos().Ejecutar reports failure, the dialog stays open and no id is sent.
    if (!Datos().Ejecutar([&](Conexion& db) { id = guardar_(db); })) return;
    // The dialog is closed as Accepted before the id is handed over, so the receiver runs after
    // the dialog is done.
    done(QDialog::Accepted);
    // When the caller has no such receiver, the id is simply not delivered.
    if (auto* r = Receptor<ReceptorNuevoRegistro>()) r->CargarNuevoRegistro(id);
}

void SelectoresPrueba::SetUp() {
    VentanaPrueba::SetUp();
    RegistrarVentanasSelectores();
    Conexion& db = Db();
    db.Ejecutar(QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuBus, DsrId) VALUES (4, 'ANA', 0, 1)"));
    InsertarReferenciasPersonas(db);
    // The connection is closed once the rows are in. The user id set next matches the row just
    // inserted, and stage 5 is set in memory only, without a stage row.
    CerrarConexion();
    UsuarioActual = 4;
    RestriccionActual = 5;
    llamador = &Tomar(new LlamadorPrueba);
    FijarMenusEmergentes([this](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&) {
        // Every pop-up first resets the choice, so a dismissed menu answers 0 and "0".
        OpcionMenu = 0;
        AccionMenu = QStringLiteral("0");
        // Each pop-up consumes one queued item. A pop-up with an empty queue fails the test and
        // answers nothing, and an empty item dismisses the menu.
        EXPECT_FALSE(menus_.empty()) << "menú inesperado: " << menu.toStdString();
        if (menus_.empty()) return;
        const QString item = menus_.front();
        menus_.pop_front();
        if (item.isEmpty()) return;
        // The items of the fixed menus and the values they set.
        static const QMap<QString, std::pair<int, const char*>> items = {
            {QStringLiteral("MnuSumMedEse"), {1, "0"}}, {QStringLiteral("MnuSumReaNoe"), {6, "0"}},
            {QStringLiteral("MnuRegNue"), {0, "Nuevo"}}, {QStringLiteral("MnuRegMod"), {0, "Modificar"}},
            {QStringLiteral("MnuPacNue"), {1, "Nuevo"}}, {QStringLiteral("MnuPacMod"), {2, "Modificar"}},
            {QStringLiteral("MnuPacExt"), {3, "Externa"}}, {QStringLiteral("MnuDiaDia"), {0, "Diagnosticos"}},
            {QStringLiteral("MnuDiaReg"), {0, "Registros"}}, {QStringLiteral("MnuDiaNue"), {0, "Nuevo"}},
            {QStringLiteral("MnuDiaMod"), {0, "Modificar"}}};
        EXPECT_TRUE(items.contains(item)) << item.toStdString();
        // The item must start with the menu's name; for example, "MnuPacExt" belongs to "MnuPac"
        // and sets OpcionMenu 3 and AccionMenu "Externa".
        EXPECT_TRUE(item.startsWith(menu)) << item.toStdString() << " no es de " << menu.toStdString();
        OpcionMenu = items.value(item).first;
        AccionMenu = QString::fromLatin1(items.value(item).second);
    });
    AlMostrarModal([this](QDialog& d) {
        mostrados.push_back(d.objectName());
        // Each window shown is recorded in mostrados before its script runs, so the order holds
        // even for unscripted windows.
        Activar(d);
        const auto it = guiones_.constFind(d.objectName());
        if (it == guiones_.constEnd()) {
            ADD_FAILURE() << "ventana sin guion: " << d.objectName().toStdString();
            d.reject();
        } else {
            it.value()(d);
        }
        // The dialog's result after its script, or after reject for an unscripted window, becomes
        // the show's return value.
        return d.result();
    });
}

void SelectoresPrueba::TearDown() {
    EXPECT_TRUE(menus_.empty()) << "menús no mostrados: " << menus_.size();
    FijarMenusEmergentes({});
    VentanaPrueba::TearDown();
}

int SelectoresPrueba::Mostrar(const QString& clave, const QString& ventana) {
    // VentanaActual is set before the picker is shown, so the picker opens under that window key.
    VentanaActual = ventana;
    return MostrarVentanaPeticion(clave, llamador, peticion);
}

void SelectoresPrueba::RegistrarSustituto(const QString& clave, std::function<int(Conexion&)> guardar) {
    // The factory keeps its own copy of `guardar`, and every request builds a new dialog from the
    // request converted by PeticionSelectorDe.
    RegistrarVentanaPeticion(clave, [guardar](const QString& c, QWidget* padre, const Peticion& p) {
        return new RegistroSustituto(c, padre, PeticionSelectorDe(p), guardar);
    });
}

Grilla& SelectoresPrueba::Lista(QDialog& d) { return *En<Grilla>(d, "VfxLis"); }

void SelectoresPrueba::Elegir(QDialog& d, int fila) {
    Grilla& g = Lista(d);
    // Focus comes before the row is set, matching a user who clicks into the grid and then moves
    // to a row.
    g.setFocus();
    g.SetRow(fila);
}

void SelectoresPrueba::Click(QDialog& d, const char* boton) {
    // A missing button is reported by En, and then nothing is clicked.
    if (auto* b = En<QAbstractButton>(d, boton)) QTest::mouseClick(b, Qt::LeftButton);
}

void SelectoresPrueba::Teclear(QDialog& d, const char* control, const QString& texto) {
    auto* w = En<QWidget>(d, control);
    if (!w) return;
    w->setFocus();
    QTest::keyClicks(w, texto);
}

QStringList SelectoresPrueba::ColumnaLista(QDialog& d, int c) {
    QStringList r;
    Grilla& g = Lista(d);
    // Row 0 is skipped, so only rows 1 to Rows() - 1 are read.
    for (int f = 1; f < g.Rows(); ++f) r << g.TextMatrix(f, c);
    return r;
}

} // namespace pluva::prueba
