/*
 * Builders for the selection tests write catalogue, selection, service, programme, kit, stage,
 * ledger and report rows through Db(). SetUp first runs VentanaPrueba::SetUp and then routes every
 * pop-up menu to a handler that records the menu's name and runs the choice stored by
 * ElegirEnMenu. It also adds group 1, type 1, levels "1" and "2", period 1 for 2026 and stage 2.
 * TearDown removes the menu hook before the base tear-down. Ledger, kit-ledger and report ids come
 * from private counters that start at 0 in each fixture.
 */
#include "support/seleccion_prueba.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include <QMenu>
#include "support/generador.h"

namespace pluva::prueba {

void SeleccionPrueba::SetUp() {
    VentanaPrueba::SetUp();
    // Owner and position are ignored. Menu names go to menusMostrados in the order they are
    // popped.
    FijarMenusEmergentes([this](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu& ajustar) {
        menusMostrados << menu;
        // When the caller gives an adjuster, it runs on a local QMenu that is never shown, so its
        // code still runs in the test.
        if (ajustar) {
            QMenu m;
            ajustar(m);
        }
        // Loading a pop-up resets the choice, as the menu forms do.
        OpcionMenu = 0;
        AccionMenu = QStringLiteral("0");
        auto e = elecciones_.find(menu);
        if (e != elecciones_.end() && e->second) e->second();
    });
    Conexion& db = Db();
    // Group 1 and type 1 are the codes Servicio writes into every service row.
    db.Insertar(QStringLiteral("TblGrupos"), {{"GruCod", 1}, {"GruNom", QStringLiteral("CONSULTA")}, {"GruSgs", "CON"}});
    db.Insertar(QStringLiteral("TblTipos"), {{"TipCod", 1}, {"TipNom", QStringLiteral("AMBULATORIO")}, {"TipSgs", "AMB"}});
    db.Insertar(QStringLiteral("TblNiveles"), {{"NivCod", "1"}, {"NivNom", QStringLiteral("PRIMER NIVEL")}, {"NivSgs", "I"}});
    db.Insertar(QStringLiteral("TblNiveles"), {{"NivCod", "2"}, {"NivNom", QStringLiteral("SEGUNDO NIVEL")}, {"NivSgs", "II"}});
    InsertarGestion(db, 1, 2026);
    // Etapa(2) both writes the stage row and sets RestriccionActual to 2.
    Etapa(2);
}

void SeleccionPrueba::TearDown() {
    // The menu hook captures `this`, so it is cleared before the fixture goes away.
    FijarMenusEmergentes({});
    VentanaPrueba::TearDown();
}

void SeleccionPrueba::Usuario(int usuBus) {
    Db().Insertar(QStringLiteral("TblUsuarios"), {{"UsuId", 1}, {"UsuNom", QStringLiteral("ANA")}, {"UsuBus", usuBus}, {"UsuAct", 1}});
    UsuarioActual = 1;
    // The in-memory search preference is set to the same value stored in UsuBus.
    PreferenciaBusqueda = usuBus;
}

void SeleccionPrueba::ElegirEnMenu(const QString& menu, std::function<void()> eleccion) {
    // A later call for the same menu replaces its earlier choice.
    elecciones_[menu] = std::move(eleccion);
}

void SeleccionPrueba::Catalogo(int tipo, const QString& codigo, const QString& nombre, const QVariant& forma,
                               const QVariant& concentracion) {
    // Index 0 is an empty name, so `tipo` must be 1 to 6. Types 4 to 6 reuse the column prefixes
    // of 1 to 3 in the "Noe" tables; for example, tipo 5 writes InsCod, InsNom, InsFof and InsCon
    // into TblInsumosNoe.
    static const char* tablas[] = {"", "TblMedicamentos", "TblInsumos", "TblReactivos",
                                   "TblMedicamentosNoe", "TblInsumosNoe", "TblReactivosNoe"};
    static const char* prefijos[] = {"", "Med", "Ins", "Rea", "Med", "Ins", "Rea"};
    const QString p = QString::fromLatin1(prefijos[tipo]);
    Db().Insertar(QString::fromLatin1(tablas[tipo]), {{p + QStringLiteral("Cod"), codigo},
                                                      {p + QStringLiteral("Nom"), nombre},
                                                      {p + QStringLiteral("Fof"), forma},
                                                      {p + QStringLiteral("Con"), concentracion}});
}

void SeleccionPrueba::SuministroGuardado(int tipo, const QString& codigo, int selId, int activo) {
    // With selId 0 the new id is the highest SelId plus one, and COALESCE makes an empty table
    // give 1.
    if (selId == 0) selId = Contar(QStringLiteral("SELECT COALESCE(MAX(SelId), 0) FROM TblSeleccion")) + 1;
    InsertarSuministro(Db(), selId, tipo, codigo, QStringLiteral("0"), activo);
}

void SeleccionPrueba::Servicio(const QString& codigo, const QString& nombre, int finId, int prgId, const QString& costo,
                               const QString& nivel) {
    // PreTip is always 1, and GruCod 1 and TipCod 1 match the rows SetUp inserted. The default
    // level "1" is one of the two SetUp levels.
    Db().Insertar(QStringLiteral("TblPrestaciones"), {{"PreCod", codigo},
                                                      {"PreTip", 1},
                                                      {"FinId", finId},
                                                      {"PrgId", prgId},
                                                      {"PreNom", nombre},
                                                      {"PreCos", costo},
                                                      {"PreSts", 0},
                                                      {"PreSbs", 0},
                                                      {"GruCod", 1},
                                                      {"TipCod", 1},
                                                      {"NivCod", nivel}});
}

void SeleccionPrueba::RelacionMedicamento(const QString& servicio, const QString& medicamento, int finId, int prgId) {
    Db().Insertar(QStringLiteral("TblRelPreMed"),
                  {{"PreCod", servicio}, {"MedCod", medicamento}, {"FinId", finId}, {"PrgId", prgId}});
}

void SeleccionPrueba::RelacionInsumo(const QString& servicio, const QString& insumo, int finId, int prgId) {
    Db().Insertar(QStringLiteral("TblRelPreIns"), {{"PreCod", servicio}, {"InsCod", insumo}, {"FinId", finId}, {"PrgId", prgId}});
}

void SeleccionPrueba::ServicioSeleccionado(int preId, const QString& codigo, int finId, int prgId, int activo) {
    // The name is "GUARDADO " plus the code, so a test can tell a saved row from the catalogue row
    // of the same code.
    Db().Insertar(QStringLiteral("TblPrestacion"), {{"PreId", preId},
                                                    {"PreCod", codigo},
                                                    {"PreNom", QStringLiteral("GUARDADO ") + codigo},
                                                    {"FinId", finId},
                                                    {"PrgId", prgId},
                                                    {"PreCla", 0},
                                                    {"PreAct", activo}});
}

void SeleccionPrueba::Programa(int id, const QString& nombre, const QString& siglas, int tipo, int activo) {
    Db().Insertar(QStringLiteral("TblProgramas"),
                  {{"PrgId", id}, {"PrgNom", nombre}, {"PrgSgs", siglas}, {"PrgTip", tipo}, {"PrgAct", activo}});
}

void SeleccionPrueba::Botiquin(int id, const QString& nombre, const QString& siglas, int activo) {
    Db().Insertar(QStringLiteral("TblBotiquines"), {{"BqsId", id}, {"BqsNom", nombre}, {"BqsSgs", siglas}, {"BqsAct", activo}});
}

void SeleccionPrueba::Etapa(int codigo) {
    // The id is the row count plus one. The SetUp stage takes id 1 and the next Etapa takes 2, as
    // long as stage rows come only from this method.
    const int id = Contar(QStringLiteral("SELECT COUNT(*) FROM TblRestriccion")) + 1;
    Db().Insertar(QStringLiteral("TblRestriccion"), {{"RstId", id}, {"RstCod", codigo}, {"RstFch", QDate(2026, 1, 2)}});
    RestriccionActual = codigo;
}

void SeleccionPrueba::Movimiento(int selId, int cantidad, int prgId, int movSdo) {
    MovimientoPrueba m;
    m.movId = ++movId_;
    m.selId = selId;
    m.lotId = 1;
    // The sign picks the column: 5 puts 5 in ent, -3 puts 3 in sal, and 0 writes 0 into ent.
    if (cantidad >= 0) m.ent = cantidad;
    else m.sal = -cantidad;
    m.fecha = QDate(2026, 3, 1);
    // A programme implies source 2; no programme gives source 1. MovimientoBotiquin applies the
    // same rule.
    m.finId = prgId > 0 ? 2 : 1;
    m.prgId = prgId;
    InsertarMovimiento(Db(), m);
    // The balance MovSdo is set afterwards by an UPDATE on the id just used, since it is not
    // passed to InsertarMovimiento.
    Db().Ejecutar(QStringLiteral("UPDATE TblMovimiento SET MovSdo = ? WHERE MovId = ?"), {movSdo, m.movId});
}

void SeleccionPrueba::MovimientoBotiquin(int selId, int bqsId, int cantidad, int prgId) {
    MovimientoBotiquinPrueba m;
    m.mvbId = ++mvbId_;
    m.selId = selId;
    m.bqsId = bqsId;
    // Same sign rule as Movimiento, with positive quantities in bot and negative ones in sal.
    if (cantidad >= 0) m.bot = cantidad;
    else m.sal = -cantidad;
    InsertarMovimientoBotiquin(Db(), m);
    // Programme and source are written by an UPDATE after insertion, keyed by the new MvbId.
    Db().Ejecutar(QStringLiteral("UPDATE TblMovimientoBot SET PrgId = ?, FinId = ? WHERE MvbId = ?"),
                  {prgId, prgId > 0 ? 2 : 1, m.mvbId});
}

void SeleccionPrueba::ReportesPrograma(int prgId, int selId) {
    // One id is shared by the monthly header, its line, the quarterly header and its line, so both
    // reports of a call link to the same programme and supply.
    const int id = ++reporteId_;
    InsertarImp(Db(), id, prgId, 3, 1);
    InsertarLineaImp(Db(), id, selId, LineaImm{5, 1, 2, 0, 0});
    // The quarterly header is number 1 with quarter "PRIMER", maximum "4.5" and minimum "1.5"
    // stored as text, under period 1 from SetUp.
    Db().Insertar(QStringLiteral("TblCPPs"), {{"CPPId", id},
                                              {"PrgId", prgId},
                                              {"CPPNro", 1},
                                              {"CPPTri", QStringLiteral("PRIMER")},
                                              {"CPPMax", "4.5"},
                                              {"CPPMin", "1.5"},
                                              {"GesId", 1}});
    Db().Insertar(QStringLiteral("TblCPP"), {{"CPPId", id},
                                             {"SelId", selId},
                                             {"CPPSFP", 4},
                                             {"CPPCP1", 1},
                                             {"CPPCP2", 1},
                                             {"CPPCP3", 1},
                                             {"CPPCPM", 1},
                                             {"CPPMED", "4"},
                                             {"CPPCMP", 0}});
}

int SeleccionPrueba::Contar(const QString& sql, const QVariantList& parametros) {
    // The scalar is narrowed to int; SuministroGuardado and Etapa use it to derive their next ids.
    return static_cast<int>(Db().Escalar(sql, parametros).toLongLong());
}

} // namespace pluva::prueba
