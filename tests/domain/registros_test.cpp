/*
 * Tests the small registry routines: id counters, restriction and observation records, loading the
 * establishment, user preferences, generic record helpers with bound values, supply and lot costs,
 * catalogue counters and combo options, classification marks, age coverage, and the catalogue of
 * services. Many of these routines publish their result in shared globals such as
 * RestriccionActual, CodigoEstablecimiento, PreferenciaBusqueda, NumeroRegistros and
 * NumeroProgramas. Tests therefore set a global to a telltale value before a call and read it
 * afterwards, besides reading the tables directly.
 */
#include <QComboBox>

#include "core/contexto.h"
#include "domain/auditoria.h"
#include "domain/catalogo_dominio.h"
#include "domain/clasificaciones.h"
#include "domain/combos_dominio.h"
#include "domain/conteos.h"
#include "domain/costos.h"
#include "domain/establecimiento.h"
#include "domain/ids.h"
#include "domain/parametros.h"
#include "domain/restriccion.h"
#include "dominio_prueba.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

class Registros : public DominioPrueba {};

TEST_F(Registros, IdsEtapasYObservaciones) {
    // On an empty ledger the last movement id is 0; the two Mov rows below raise it to 2.
    EXPECT_EQ(ObtenerUltimoIdMovimiento(Db()), 0);
    Mov(1, 1, 1, 0, 0, 0);
    Mov(1, 1, 1, 0, 0, 0);
    EXPECT_EQ(ObtenerUltimoIdMovimiento(Db()), 2);
    EXPECT_EQ(ObtenerUltimoIdGestion(Db()), 2);
    EXPECT_EQ(ObtenerUltimoIdMovimientoBotiquin(Db()), 0);
    // GenerarIdModificacion returns the next free id without writing a row: 1 on an empty table,
    // and 2 only after RegistrarModificacion has stored id 1.
    EXPECT_EQ(GenerarIdModificacion(Db()), 1);

    EXPECT_TRUE(SinRestricciones(Db()));
    RegistrarRestriccion(Db(), 1);
    RegistrarRestriccion(Db(), 2);
    EXPECT_FALSE(SinRestricciones(Db()));
    // Each RegistrarRestriccion stores a row with its id, code and date, and leaves the code of
    // the latest call in RestriccionActual.
    EXPECT_EQ(RestriccionActual, 2);
    EXPECT_EQ(Db().Escalar("SELECT RstId || '/' || RstCod || '/' || RstFch FROM TblRestriccion WHERE RstId = 2").toString(),
              "2/2/2026-12-14");

    // An empty observation stores nothing and returns 0. Text with quotes is stored intact, and
    // reading id 0 or an id with no row both give empty text.
    EXPECT_EQ(RegistrarObservacion(Db(), ""), 0);
    EXPECT_EQ(RegistrarObservacion(Db(), "ENTREGA 'PARCIAL'"), 1);   // row 0 is the fixed "none"
    EXPECT_EQ(ObtenerObservacion(Db(), 1), "ENTREGA 'PARCIAL'");
    EXPECT_EQ(ObtenerObservacion(Db(), 0), "");
    EXPECT_EQ(ObtenerObservacion(Db(), 9), "");

    // RegistrarModificacion stamps UsuarioActual into UsuId, so the user is set before the call.
    UsuarioActual = 3;
    RegistrarModificacion(Db(), GenerarIdModificacion(Db()), "ENTRADA", "Eliminación", "15");
    EXPECT_EQ(Db().Escalar("SELECT ModId || ModNom || ModTip || ModNro || ModFch || UsuId FROM TblModificaciones").toString(),
              "1ENTRADAEliminación152026-12-143");
    EXPECT_EQ(GenerarIdModificacion(Db()), 2);
}

TEST_F(Registros, EstablecimientoYUltimoRegistro) {
    MesesMaximo = "9";
    CodigoEstablecimiento = "ANTES";
    // The values "ANTES" and "9" set just before prove that a failed load leaves the globals
    // untouched, while FechaUltimoIngreso falls back to 1 January 2000.
    Mostrar(CargarEstablecimiento(Db()));   // department 0 and responsible 0 are not registered
    EXPECT_TRUE(dialogos->Ultimo().startsWith("El Sistema PLUVA no tiene la actualización de redes de salud.\n\nVea"));
    EXPECT_EQ(FechaUltimoIngreso, QDate(2000, 1, 1));
    EXPECT_EQ(CodigoEstablecimiento, "ANTES");
    EXPECT_EQ(MesesMaximo, "9");

    Db().Ejecutar("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LP')");
    Db().Ejecutar("INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) VALUES (4, 'ANA', 'PEREZ', 'ROJAS')");
    // The single administrative row is pointed at department 2 and responsible 4. AdmMin is empty
    // and AdmCt3 is 1, so each field can be traced to its global.
    Db().Ejecutar("UPDATE TblAdministrativos SET DepCod = '2', ResId = 4, AdmCod = '200', AdmMax = '5', AdmMin = '', AdmCt3 = 1");
    reloj->Fijar(QDateTime(QDate(2026, 12, 14), QTime(8, 5, 9)));
    // The datetime fixed on the clock is written and read back as "dd/MM/yyyy a horas: hh:mm:ss".
    GuardarUltimoRegistro(Db());
    EXPECT_EQ(ObtenerUltimoRegistro(Db()), "14/12/2026 a horas: 08:05:09");
    CargarEstablecimiento(Db());
    EXPECT_EQ(CodigoEstablecimiento, "200");
    EXPECT_EQ(NombreDepartamento, "LA PAZ");
    // The responsible's name joins ResNom, ResApe and ResApm, separated by spaces.
    EXPECT_EQ(NombreResponsable, "ANA PEREZ ROJAS");
    EXPECT_EQ(MesesMaximo, "5");
    EXPECT_EQ(MesesMinimo, "");      // as stored
    EXPECT_EQ(FechaUltimoIngreso, QDate(2026, 12, 14));
    EXPECT_EQ(HoraUltimoIngreso, "08:05:09");
    // AdmCt3 lands in element 3 of ConfiguracionEstablecimiento.
    EXPECT_EQ(ConfiguracionEstablecimiento[3], 1);
    EXPECT_EQ(ObtenerVersionBaseDatos(Db()), 19);
    // With ActAct equal to ActFch on every row nothing is pending; moving one row's ActAct back to
    // an earlier date makes an update pending.
    Db().Ejecutar("UPDATE TblActualizaciones SET ActAct = ActFch");
    EXPECT_FALSE(ExistenActualizacionesPendientes(Db()));
    Db().Ejecutar("UPDATE TblActualizaciones SET ActAct = '2026-01-01' WHERE ActId = 1");
    EXPECT_TRUE(ExistenActualizacionesPendientes(Db()));

    // Without the administrative row the reads fall back to empty text and version 0, while the
    // write throws ErrorBaseDatos.
    Db().Ejecutar("DELETE FROM TblAdministrativos");
    EXPECT_EQ(ObtenerUltimoRegistro(Db()), "");
    EXPECT_EQ(ObtenerVersionBaseDatos(Db()), 0);
    EXPECT_THROW(GuardarUltimoRegistro(Db()), ErrorBaseDatos);
}

TEST_F(Registros, UsuarioYPreferencias) {
    // RecargarUsuario copies this row's search, related, dispenser and shortcut columns into
    // globals for UsuarioActual.
    Db().Ejecutar("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuBus, UsuRel, UsuDsr, UsuVe1, UsuVe6) "
                  "VALUES (5, 'ANA', 1, 1, 8, 'AlmEnt', 'UsoRrs')");
    UsuarioActual = 5;
    RecargarUsuario(Db());
    EXPECT_EQ(PreferenciaBusqueda, 1);
    EXPECT_EQ(PreferenciaRelacionados, 1);
    EXPECT_EQ(DispensadorUsuario, 8);
    EXPECT_EQ(AccesoDirecto1, "AlmEnt");
    EXPECT_EQ(AccesoDirecto6, "UsoRrs");
    // Each save updates the global and the user's column together, checked in both directions (0,
    // then 1).
    GuardarPreferenciaBusqueda(Db(), 0);
    EXPECT_EQ(PreferenciaBusqueda, 0);
    EXPECT_EQ(Db().Escalar("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 5").toInt(), 0);
    GuardarPreferenciaBusqueda(Db(), 1);
    EXPECT_EQ(PreferenciaBusqueda, 1);
    EXPECT_EQ(Db().Escalar("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 5").toInt(), 1);
    GuardarDispensadorUsuario(Db(), 3);
    EXPECT_EQ(DispensadorUsuario, 3);
    EXPECT_EQ(Db().Escalar("SELECT UsuDsr FROM TblUsuarios WHERE UsuId = 5").toInt(), 3);
    // A user id with no row throws instead of leaving the previous user's preferences in place.
    UsuarioActual = 77;
    EXPECT_THROW(RecargarUsuario(Db()), ErrorBaseDatos);
}

TEST_F(Registros, ExisteRegistroConValoresEnlazados) {
    InsertarSuministro(Db(), 1, 1, "M'1");
    // Text conditions and integer conditions are both bound as values, so a code with a quote
    // matches and the injected text matches nothing.
    EXPECT_TRUE(ExisteRegistro(Db(), "TblSeleccion As a", {{"a.SelCod", "M'1"}}, {{"a.SelId", 1}}));
    EXPECT_FALSE(ExisteRegistro(Db(), "TblSeleccion As a", {{"a.SelCod", "x' OR '1'='1"}}));
    EXPECT_FALSE(ExisteRegistro(Db(), "TblMovimiento As a", {}, {{"a.SelId", 1}}));
    // A table text carrying a second statement, or a column text that is an expression, throws
    // instead of running.
    EXPECT_THROW(ExisteRegistro(Db(), "TblSeleccion; DELETE FROM TblSeleccion", {{"SelCod", "x"}}), ErrorBaseDatos);
    EXPECT_THROW(ExisteRegistro(Db(), "TblSeleccion", {{"SelCod = SelCod OR 1", "x"}}), ErrorBaseDatos);
    // ProbarConsulta is true when the listed columns can be selected, and throws on an unknown
    // column.
    EXPECT_TRUE(ProbarConsulta(Db(), "TblSeleccion", "SelId, SelCod"));
    EXPECT_THROW(ProbarConsulta(Db(), "TblSeleccion", "NoExiste"), ErrorBaseDatos);
    // Only the stored date matches; the next day does not.
    EXPECT_TRUE(ExisteFecha(Db(), "TblGestion", "GesFch", QDate(2026, 1, 1)));
    EXPECT_FALSE(ExisteFecha(Db(), "TblGestion", "GesFch", QDate(2026, 1, 2)));
    ActualizarCampo(Db(), "TblSeleccion", "SelId", 1, "SelAct", 0);
    EXPECT_EQ(Db().Escalar("SELECT SelAct FROM TblSeleccion WHERE SelId = 1").toInt(), 0);
    // Updating a key with no row throws ErrorBaseDatos.
    EXPECT_THROW(ActualizarCampo(Db(), "TblSeleccion", "SelId", 9, "SelAct", 0), ErrorBaseDatos);
    // EliminarRegistros binds its parameters and returns the number of rows deleted.
    EXPECT_EQ(EliminarRegistros(Db(), "TblSeleccion", "SelCod = ?", {"M'1"}), 1);
}

TEST_F(Registros, CostosValorizadosSoloSuben) {
    InsertarSuministro(Db(), 1, 1, "A", "10");
    InsertarSuministro(Db(), 2, 1, "B", "0");
    InsertarSuministro(Db(), 3, 1, "C", "5");
    // Each entry is {marked, supply, cost text}. Costs accept a comma decimal and a leading space,
    // and only marked entries count. A stored cost is only ever raised: supply 1 goes from 10 to
    // 12 and ignores the later 9.5, and supply 2 goes from 0 to 3.25.
    GuardarCostosGrilla(Db(), {{true, 1, "12"}, {true, 1, "9,5"}, {true, 2, " 3,25"}, {false, 3, "99"}, {true, 3, "4"}});
    auto cos = [&](int id) { return Db().Escalar("SELECT SelCos FROM TblSeleccion WHERE SelId = ?", {id}).toString(); };
    EXPECT_EQ(cos(1), "12");    // the later 9.5 does not lower it
    EXPECT_EQ(cos(2), "3.25");
    EXPECT_EQ(cos(3), "5");     // unmarked 99 ignored, marked 4 below the stored 5
    EXPECT_EQ(ObtenerCostoSuministro(Db(), 2), "3.25");
    // A supply with no row reads as "0".
    EXPECT_EQ(ObtenerCostoSuministro(Db(), 9), "0");
    GuardarCostoSuministro(Db(), 1, "0");   // the explicit reset writes what it is given
    EXPECT_EQ(cos(1), "0");
    EXPECT_EQ(CalcularPrecio(Db(), 2, "10"), "11.00");
    // CalcularPrecio gives "0" for a supply with no row.
    EXPECT_EQ(CalcularPrecio(Db(), 9, "10"), "0");
    InsertarLote(Db(), 1, "X", QDate(2027, 1, 31), "4");
    InsertarLote(Db(), 2, "Y", QDate(2027, 1, 31), "5");
    InsertarLote(Db(), 3, "Z", QDate(2027, 1, 31), "4");
    for (int k : {1, 2, 3, 3}) Mov(1, k, 1, 0, 0, 0);
    EXPECT_EQ(CalcularCostoPromedioLotes(Db(), 1), "4.50");   // distinct costs 4 and 5
    // Supply 2 has no ledger rows, so its average is "0".
    EXPECT_EQ(CalcularCostoPromedioLotes(Db(), 2), "0");
    EXPECT_EQ(ObtenerCostoLote(Db(), 2), "5.00");
    // A lot cost is formatted with two decimals, and an unknown lot gives "0.00".
    EXPECT_EQ(ObtenerCostoLote(Db(), 9), "0.00");
    Db().Ejecutar("UPDATE TblSeleccion SET SelDis = 10 WHERE SelId = 2");
    // With SelDis 10, only a quantity above 10 exceeds the limit; supply 1, whose SelDis is left
    // as inserted, and the unknown supply 9 never exceed.
    EXPECT_TRUE(ExcedeLimiteDistribucion(Db(), 2, 11));
    EXPECT_FALSE(ExcedeLimiteDistribucion(Db(), 2, 10));
    EXPECT_FALSE(ExcedeLimiteDistribucion(Db(), 1, 1000));
    EXPECT_FALSE(ExcedeLimiteDistribucion(Db(), 9, 1000));
}

TEST_F(Registros, ContadoresYCombos) {
    // Eight active supplies of six types are inserted, plus one inactive type-1 supply that every
    // count below leaves out.
    const int tipos[] = {1, 1, 2, 3, 4, 5, 6, 6};
    int id = 0;
    for (int t : tipos) {
        ++id;
        InsertarSuministro(Db(), id, t, QString::number(id));
    }
    InsertarSuministro(Db(), ++id, 1, "INACTIVO", "0", 0);
    // NumeroRegistros is preset to -1 to show that ContarSeleccion writes its count there.
    NumeroRegistros = -1;
    EXPECT_EQ(ContarSeleccion(Db()), 8);
    EXPECT_EQ(NumeroRegistros, 8);
    EXPECT_EQ(ContarSeleccionEsenciales(Db()), 4);
    EXPECT_EQ(ContarSeleccionNoEsenciales(Db()), 4);
    EXPECT_EQ(ContarMedicamentos(Db()), 3);
    EXPECT_EQ(ContarReactivos(Db()), 3);
    EXPECT_EQ(ContarMedicamentosEsenciales(Db()), 2);
    EXPECT_EQ(ContarReactivosNoEsenciales(Db()), 2);
    // A non-essential code is a prefix plus the next number: OM1, then OM2 once OM1 is registered.
    // Type 6 starts at OR1, and type 1 gets no code.
    EXPECT_EQ(GenerarCodigoNoEsencial(Db(), 4), "OM1");
    RegistrarSuministroNoEsencial(Db(), 4, "OM1", "X", "Y", "Z");
    EXPECT_EQ(GenerarCodigoNoEsencial(Db(), 4), "OM2");
    EXPECT_EQ(GenerarCodigoNoEsencial(Db(), 6), "OR1");
    EXPECT_EQ(GenerarCodigoNoEsencial(Db(), 1), "");

    Db().Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES "
                  "(1, 'A', 'PA', 1, 1), (2, 'B', 'PB', 2, 1), (3, 'C', 'PC', 3, 1), (4, 'D', 'PD', 3, 0), (5, 'E', 'PE', 1, 0)");
    // Each filter word selects a subset of the five programmes; "otro" counts all five. Every call
    // also leaves its count in NumeroProgramas.
    struct Caso { const char* filtro; int n; } casos[] = {
        {"Ese", 2}, {"Noe", 1}, {"Tod", 3}, {"TodEse", 3}, {"Mod", 2}, {"Pre", 1}, {"otro", 5}};
    for (const auto& c : casos) {
        EXPECT_EQ(ContarProgramas(Db(), c.filtro), c.n) << c.filtro;
        EXPECT_EQ(NumeroProgramas, c.n);
    }
    VerificarProgramasPrestaciones(Db());
    EXPECT_TRUE(ExisteProgramaServicios);

    const auto programas = OpcionesProgramas(Db());
    // Only the three active programmes are offered, with the acronym as text and PrgId as id.
    ASSERT_EQ(programas.size(), 3u);
    EXPECT_EQ(programas[2].texto, "PC");
    EXPECT_EQ(programas[2].id, 3);
    const auto fuentes = OpcionesFuentes(Db());
    ASSERT_EQ(fuentes.size(), 3u);
    EXPECT_EQ(fuentes[0].texto, "S");

    Db().Ejecutar("INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (2, 1, 'X', 'CX'), (1, 1, 'Y', 'CY')");
    Db().Ejecutar("INSERT INTO TblMonitoreos (MonId, MonTip, MonNom) VALUES (100, 1, 'TRAZADORES')");
    QStringList textos;
    const auto clasificaciones = OpcionesClasificaciones(Db(), 1);
    for (const auto& o : clasificaciones) textos << o.texto;
    // Type-1 classifications come ordered by ClaId, so CY comes before CX. They are followed by a
    // separator with id 0 and then the monitoring lists of the same type.
    EXPECT_EQ(textos, QStringList({"CY", "CX", "-------------------------", "TRAZADORES"}));
    EXPECT_EQ(clasificaciones[2].id, 0);
    // Type 2 has neither classifications nor monitoring, so not even the separator is returned.
    EXPECT_TRUE(OpcionesClasificaciones(Db(), 2).empty());

    // A combo filled from the options: cleared first, nothing chosen.
    QComboBox combo;
    combo.addItem("viejo");
    // CargarCombo removes the old item, stores each option's id as item data and leaves nothing
    // selected.
    CargarCombo(&combo, programas);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemData(2).toInt(), 3);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(Registros, MarcasDeClasificacion) {
    for (int id = 1; id <= 3; ++id) InsertarSuministro(Db(), id, 1, QStringLiteral("C%1").arg(id));
    Db().Ejecutar("INSERT INTO TblClasificacion (ClaId, SelId) VALUES (7, 1), (7, 3), (8, 2)");
    Db().Ejecutar("INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (100, 'C2'), (100, 'NOESTA')");
    auto marcados = [&] { return Db().Escalar("SELECT group_concat(SelId) FROM (SELECT SelId FROM TblSeleccion WHERE SelCla = 1 ORDER BY SelId)").toString(); };
    // Marking classification 7 sets SelCla on supplies 1 and 3. Monitoring 100 then adds supply 2
    // through its code C2, while NOESTA matches no supply. Unmarking clears every mark.
    MarcarClasificacion(Db(), 7, "SUM");
    EXPECT_EQ(marcados(), "1,3");
    MarcarMonitoreo(Db(), 100, "SUM");
    EXPECT_EQ(marcados(), "1,2,3");
    DesmarcarClasificacion(Db(), "SUM");
    EXPECT_EQ(marcados(), "");
}

TEST_F(Registros, CoberturaPorEdad) {
    // Each row holds three age ranges, and CobNro is how many of them are in use. Finance 1 uses
    // 0–5 and 60–120, so 6 and 15 fall outside.
    Db().Ejecutar("INSERT INTO TblCobertura (FinId, PrgId, CobNro, Cobd1, Coba1, Cobd2, Coba2, Cobd3, Coba3) VALUES "
                  "(1, 0, 2, 0, 5, 60, 120, 10, 20), (2, 4, 1, 9, 3, 0, 0, 0, 0), (3, 0, 7, 0, 0, 0, 0, 0, 0)");
    struct Caso { int fin, prg, edad; bool cubierto; } casos[] = {
        {1, 0, 0, true}, {1, 0, 5, true}, {1, 0, 6, false}, {1, 0, 60, true}, {1, 0, 15, false},  // range 3 not used
        {2, 4, 5, false},                                                                           // reversed range
        {3, 0, 50, true}, {2, 9, 50, true}};
    for (const auto& c : casos) EXPECT_EQ(VerificarCobertura(Db(), c.fin, c.prg, c.edad), c.cubierto) << c.fin << "/" << c.edad;
}

TEST_F(Registros, CatalogoDePrestacionesYSuministros) {
    InsertarSuministro(Db(), 1, 1, "M1");
    int selId = 0;
    // When found, the supply's id is written through the pointer.
    EXPECT_TRUE(ExisteSuministro(Db(), "M1", &selId));
    EXPECT_EQ(selId, 1);
    EXPECT_FALSE(ExisteSuministro(Db(), "M2"));
    Db().Ejecutar("INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES ('M1', 'A', 'B', 'C'), ('M2', 'D', 'E', 'F'), ('M3', 'G', 'H', 'I')");
    // P1 relates three medicines, and M1 is already selected, so adding them selects only M2 and
    // M3.
    Db().Ejecutar("INSERT INTO TblRelPreMed (PreCod, MedCod) VALUES ('P1', 'M1'), ('P1', 'M2'), ('P1', 'M3')");
    // The caller tells how many were added once its save has landed.
    const auto agregar = [&](RelacionadosAgregados r, QString (*mensaje)(const RelacionadosAgregados&)) {
        if (r.relacionados > 0) MostrarMensajeInformacion(mensaje(r));
        return r.agregados;
    };
    EXPECT_EQ(agregar(AgregarMedicamentosRelacionados(Db(), 1, "P1"), MensajeMedicamentosAgregados), 2);
    EXPECT_EQ(dialogos->Ultimo(), "Se agregaron (2) medicamentos a la lista de selección.");
    EXPECT_EQ(Db().Escalar("SELECT SelId FROM TblSeleccion WHERE SelCod = 'M3'").toInt(), 3);
    dialogos->Limpiar();
    // No supplies are related to P1, so nothing is added and no message is shown.
    EXPECT_EQ(agregar(AgregarInsumosRelacionados(Db(), 3, "P1"), MensajeInsumosAgregados), 0);
    EXPECT_TRUE(dialogos->registro.empty());

    Db().Ejecutar("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreCos, PreSts, PreSbs) VALUES ('P1', 2, 4, '25.5', 1, 1)");
    RegistrarPrestacion(Db(), 1, "P1", "SERVICIO", 2, 4);
    int preId = 0;
    // ExistePrestacion matches code, finance and programme, and writes the id when found.
    EXPECT_TRUE(ExistePrestacion(Db(), "P1", 2, 4, &preId));
    EXPECT_EQ(preId, 1);
    EXPECT_FALSE(ExistePrestacion(Db(), "P1", 1, 0));
    EXPECT_TRUE(ExistenPrestacionesPrograma(Db(), 4));
    EXPECT_TRUE(ExistenPrestacionesCatalogoPrograma(Db(), 4));
    // Setting the state to 0 hides the service from ExistenPrestacionesPrograma.
    GuardarEstadoPrestacion(Db(), 1, 0);
    EXPECT_FALSE(ExistenPrestacionesPrograma(Db(), 4));
    EXPECT_EQ(ContarPrestaciones(Db(), true, 0, 0), 1);   // the fixed row 0 is active
    const CostoPrestacion p1 = CargarCostoPrestacion(Db(), "P1");
    EXPECT_EQ(p1.costo, "25.5");
    EXPECT_EQ(p1.sts, 1);
    EXPECT_EQ(p1.sbs, 1);
    // An unknown service code gives cost "0" and both flags 0.
    const CostoPrestacion p9 = CargarCostoPrestacion(Db(), "P9");
    EXPECT_EQ(p9.costo, "0");
    EXPECT_EQ(p9.sts, 0);
    EXPECT_EQ(p9.sbs, 0);
    // A supply id with no row throws.
    EXPECT_THROW(GuardarEstadoSuministro(Db(), 99, 0), ErrorBaseDatos);

    InsertarImp(Db(), 1, 4, 1, 2);
    InsertarLineaImp(Db(), 1, 1, {});
    InsertarImp(Db(), 2, 5, 1, 2);
    InsertarLineaImp(Db(), 2, 1, {});
    // After both deletions for programme 4, one header and one line remain: those inserted for
    // programme 5.
    EliminarImpPrograma(Db(), 4);
    EliminarImpsPrograma(Db(), 4);
    EXPECT_EQ(Db().Escalar("SELECT COUNT(*) FROM TblIMP").toInt(), 1);
    EXPECT_EQ(Db().Escalar("SELECT COUNT(*) FROM TblIMPs").toInt(), 1);
}

} // namespace
} // namespace pluva::prueba
