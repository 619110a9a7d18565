// Installing the official lists from update files: each kind from the sample files, the
// version rows, the first stage, the merges of the parameters and the reconciliation of
// the selection, and that a failing installation changes nothing.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "admin/actualizacion.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "support/base_prueba.h"
#include "support/muestras_actualizacion.h"

using namespace pluva;
using namespace pluva::muestras;

namespace {

class Instalacion : public prueba::BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        carpetaMuestras = Ruta(QStringLiteral("muestras"));
        EscribirMuestrasActualizacion(carpetaMuestras);
    }

    QString RutaMuestra(const QString& clave) const {
        return QDir(carpetaMuestras).filePath(MuestraPorClave(clave).archivo);
    }

    // Examines and installs a file as the window does, with the required date of its list.
    ResultadoInstalacion Instalar(const QString& clave, const QString& ruta, int programa = 0) {
        const auto* d = DescripcionActualizacionPorClave(clave);
        const QDate requerida = d->idVersion ? CargarFechaRequerida(Db(), d->idVersion) : QDate();
        const ArchivoExaminado a = ExaminarArchivoActualizacion(ruta, clave, requerida, programa, CodigoEstablecimiento);
        EXPECT_TRUE(a.aceptado) << clave.toStdString() << ": " << a.mensaje.toStdString();
        return InstalarActualizacion(Db(), clave, a, programa);
    }

    qint64 Contar(const QString& sql, const QVariantList& p = {}) { return Db().Escalar(sql, p).toLongLong(); }

    QString Version(int id) {
        Consulta q = Db().Consultar("SELECT ActNom, ActFch, ActAct FROM TblActualizaciones WHERE ActId = ?1", {id});
        if (!q.Siguiente()) return QStringLiteral("(sin fila)");
        return q.Texto(0) + "|" + q.Texto(1) + "|" + q.Texto(2);
    }

    // Everything an installation may write, as text, to prove that nothing changed.
    QString Estado() {
        QString r;
        for (const char* t : {"TblActualizaciones", "TblMedicamentos", "TblInsumos", "TblPrestaciones", "TblGrupos",
                              "TblTipos", "TblRelPreMed", "TblPreguntas", "TblRespuestas", "TblMonitoreo",
                              "TblSeleccion", "TblMedicamentosNoe", "TblRestriccion", "TblProgramas", "TblMovimientos"}) {
            Consulta q = Db().Consultar(QStringLiteral("SELECT * FROM ") + t + " ORDER BY 1, 2");
            while (q.Siguiente()) {
                for (int i = 0; i < q.Columnas(); ++i) r += q.Texto(i) + ",";
                r += "\n";
            }
        }
        return r;
    }

    void InstalarParametros() { ASSERT_TRUE(Instalar("AdmActPar", RutaMuestra("AdmActPar")).correcto); }

    QString carpetaMuestras;
};

// Every kind installs from its sample file: its tables hold the file's rows and its version
// row records the file's date; the installation after which no list is left uninstalled,
// and only that one, records stage 1.
TEST_F(Instalacion, CadaTipoDesdeLasMuestrasYLaPrimeraEtapa) {
    struct Caso {
        const char* clave;
        std::vector<std::pair<const char*, qint64>> tablas;  // facility table, rows expected
    };
    const auto filas = [](const char* clave, const char* tabla) {
        for (const auto& t : MuestraPorClave(clave).tablas)
            if (t.tabla == QLatin1String(tabla)) return static_cast<qint64>(t.filas.size());
        return qint64(-1);
    };
    const std::vector<Caso> casos = {
        {"AdmActPar", {{"TblMovimientos", filas("AdmActPar", "TblMovimientos")}, {"TblCargos", 5}, {"TblProfesiones", 6},
                       {"TblNiveles", 4}, {"TblBotiquines", 4 /* with row 0 */}}},
        {"AdmActMed", {{"TblMedicamentos", filas("AdmActMed", "TblMedicamentos")}}},
        {"AdmActIns", {{"TblInsumos", filas("AdmActIns", "TblInsumos")}}},
        {"AdmActRea", {{"TblReactivos", filas("AdmActRea", "TblReactivos")}}},
        {"AdmActPre", {{"TblPrestaciones", filas("AdmActPre", "TblPrestaciones")}, {"TblGrupos", 5}, {"TblTipos", 2},
                       {"TblRelPreMed", filas("AdmActPre", "TblRelPreMed")}, {"TblRelPreIns", filas("AdmActPre", "TblRelPreIns")}}},
        {"AdmActDia", {{"TblDiagnostico", filas("AdmActDia", "TblDiagnosticos")}}},
        {"AdmActRed", {{"TblEstablecimientos", 14}, {"TblMunicipios", 9}, {"TblProvincias", 6}, {"TblDepartamentos", 3},
                       {"TblRedes", 6}}},
        {"AdmActEqu", {{"TblEquivalencias", filas("AdmActEqu", "TblEquivalencias")}}},
        {"AdmActSup", {{"TblPreguntas", filas("AdmActSup", "TblPreguntas")}, {"TblRespuestas", filas("AdmActSup", "TblRespuestas")},
                       {"TblMonitoreos", 4}, {"TblMonitoreo", 12}}},
    };
    ASSERT_EQ(RestriccionActual, 0);
    for (size_t i = 0; i < casos.size(); ++i) {
        const auto& c = casos[i];
        SCOPED_TRACE(c.clave);
        const ResultadoInstalacion r = Instalar(c.clave, RutaMuestra(c.clave));
        ASSERT_TRUE(r.correcto) << r.error.toStdString();
        for (const auto& [tabla, n] : c.tablas)
            EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM ") + tabla), n) << tabla;
        const Muestra& m = MuestraPorClave(c.clave);
        const auto* d = DescripcionActualizacionPorClave(c.clave);
        const QString iso = m.fecha.toString(Qt::ISODate);
        EXPECT_EQ(Version(d->idVersion), "Actualización de " + m.nombre + "|" + iso + "|" + iso);

        const bool ultima = i + 1 == casos.size();
        EXPECT_EQ(r.etapaRegistrada, ultima);
        EXPECT_EQ(Contar("SELECT count(*) FROM TblRestriccion"), ultima ? 1 : 0);
    }
    EXPECT_EQ(RestriccionActual, 1);
    EXPECT_EQ(Contar("SELECT RstCod FROM TblRestriccion"), 1);
    EXPECT_EQ(Db().Escalar("SELECT RstFch FROM TblRestriccion").toString(), "2026-12-14");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblActualizaciones WHERE ActFch <> ActAct"), 0);
    // What follows the lists: the names of the financing sources and the last-use stamp.
    EXPECT_EQ(NombreFuente1, "ZEB");
    EXPECT_EQ(NombreFuente2, "Programas");
    EXPECT_EQ(Db().Escalar("SELECT AdmUlt FROM TblAdministrativos").toString(), "2026-12-14");

    // A later installation at stage 1 writes no further stage.
    const ResultadoInstalacion otra = Instalar("AdmActDia", RutaMuestra("AdmActDia"));
    ASSERT_TRUE(otra.correcto);
    EXPECT_FALSE(otra.etapaRegistrada);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblRestriccion"), 1);
}

// Values land as the lists need them: codes, names and costs trimmed where the lists are
// trimmed, integers as integers, the services of a programme beside those of source 1.
TEST_F(Instalacion, ValoresYServiciosDeUnPrograma) {
    InstalarParametros();
    const QString ruta = Ruta("med.act");
    EscribirArchivoActualizacion(ruta, TipoActualizacion::Medicamentos, 1, "Medicamentos Esenciales",
                                 CargarFechaRequerida(Db(), 1),
                                 {{"TblMedicamentos", {{" M9 ", " ASPIRINA ", "TABLETA ", " 100 mg", " 0.5 ", "1"}}}});
    ASSERT_TRUE(Instalar("AdmActMed", ruta).correcto);
    Consulta q = Db().Consultar("SELECT MedCod, MedNom, MedFof, MedCon, MedCos, NivCod FROM TblMedicamentos");
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(0) + "|" + q.Texto(1) + "|" + q.Texto(2) + "|" + q.Texto(3) + "|" + q.Texto(4), "M9|ASPIRINA|TABLETA|100 mg|0.5");

    ASSERT_TRUE(Instalar("AdmActPre", RutaMuestra("AdmActPre")).correcto);
    Db().Ejecutar("UPDATE TblProgramas SET PrgAct = 1 WHERE PrgId = ?1", {ProgramaMuestra});
    const ResultadoInstalacion r = Instalar("AdmActPrp", RutaMuestra("AdmActPrp"), ProgramaMuestra);
    ASSERT_TRUE(r.correcto) << r.error.toStdString();
    EXPECT_EQ(Contar("SELECT count(*) FROM TblPrestaciones WHERE FinId = 2 AND PrgId = ?1", {ProgramaMuestra}), 5);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblPrestaciones WHERE FinId = 1 AND PrgId = 0"), 15);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblGrupos"), 5);  // untouched by a programme's file
    EXPECT_EQ(Db().Escalar("SELECT typeof(PrgId) FROM TblRelPreMed WHERE FinId = 2 LIMIT 1").toString(), "integer");
    const QString iso = MuestraPorClave("AdmActPrp").fecha.toString(Qt::ISODate);
    EXPECT_EQ(Version(ProgramaMuestra), "Actualización de Servicios PSMN|" + iso + "|" + iso);
    EXPECT_TRUE(ExisteProgramaServicios);

    // A second source-1 installation rewrites only the rows of source 1.
    ASSERT_TRUE(Instalar("AdmActPre", RutaMuestra("AdmActPre")).correcto);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblPrestaciones"), 20);
}

// The version row of a list: the installed date always follows the file; the required date
// only for a new row or a list above 100.
TEST_F(Instalacion, FilaDeVersion) {
    struct Caso {
        int id;
        const char* antes;  // existing ActFch|ActAct, or nullptr for no row
        const char* despues;
    };
    const Caso casos[] = {
        {50, nullptr, "2026-05-05|2026-05-05"},
        {1, "2000-01-01|2026-04-01", "2026-05-05|2026-04-01"},
        {100, "2000-01-01|2026-04-01", "2026-05-05|2026-04-01"},
        {101, "2000-01-01|2026-04-01", "2026-05-05|2026-05-05"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        Db().Ejecutar("DELETE FROM TblActualizaciones WHERE ActId = ?1", {c.id});
        if (c.antes) {
            const QStringList f = QString::fromLatin1(c.antes).split('|');
            Db().Ejecutar("INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (?1, 'x', ?2, ?3)",
                          {c.id, f[0], f[1]});
        }
        RegistrarVersionLista(Db(), c.id, "Lista", QDate(2026, 5, 5));
        EXPECT_EQ(Version(c.id), QStringLiteral("Actualización de Lista|") + c.despues);
    }
}

// A parameters file brings the required dates and keeps each list's installed date; rows 99
// and above are the facility's; programmes and kits keep the facility's choice; providers
// come only from the facility's department; a local row holding an official id is kept.
TEST_F(Instalacion, ParametrosFusionanSinBorrar) {
    CodigoEstablecimiento = "300101";
    Db().Ejecutar("UPDATE TblActualizaciones SET ActFch = '2026-02-02' WHERE ActId = 1");
    Db().Ejecutar("INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (99, 'Propia', '2025-01-01', '2025-01-01')");
    Db().Ejecutar("INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (5, 'Retirada', '2025-01-01', '2025-01-01')");
    Db().Ejecutar("INSERT INTO TblBotiquines (BqsId, BqsNom, BqsSgs, BqsAct) VALUES (1, 'VIEJO', 'V', 1)");
    Db().Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (1, 'VIEJO', 'V', 2, 1)");
    Db().Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (2, 'LOCAL', 'LOC', 1, 1)");
    Db().Ejecutar("INSERT INTO TblProveedores (ProId, ProNom, ProSts, ProAct, ProTip) VALUES (6, 'MI PROVEEDOR', 1, 1, 1)");
    Db().Ejecutar("INSERT INTO TblProveedores (ProId, ProNom, ProSts, ProAct, ProTip) VALUES (9, 'OTRO', 1, 1, 2)");

    const ResultadoInstalacion r = Instalar("AdmActPar", RutaMuestra("AdmActPar"));
    ASSERT_TRUE(r.correcto) << r.error.toStdString();

    EXPECT_EQ(Version(1), "Actualización de Medicamentos Esenciales|2026-02-02|2026-10-01");
    EXPECT_EQ(Version(2), "Actualización de Insumos Esenciales|2000-01-01|2026-10-01");
    EXPECT_EQ(Version(6), "Actualización de Parámetros|2026-11-15|2026-11-15");
    EXPECT_EQ(Version(99), "Propia|2025-01-01|2025-01-01");
    EXPECT_EQ(Version(5), "(sin fila)");

    EXPECT_EQ(Db().Escalar("SELECT BqsNom || '|' || BqsAct FROM TblBotiquines WHERE BqsId = 1").toString(), "BOTIQUÍN DE EMERGENCIAS|1");
    EXPECT_EQ(Contar("SELECT BqsAct FROM TblBotiquines WHERE BqsId = 2"), 0);
    EXPECT_EQ(Db().Escalar("SELECT PrgSgs || '|' || PrgAct FROM TblProgramas WHERE PrgId = 1").toString(), "PSR|1");
    EXPECT_EQ(Db().Escalar("SELECT PrgNom || '|' || PrgTip FROM TblProgramas WHERE PrgId = 2").toString(), "LOCAL|1");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblProgramas WHERE PrgId = 2"), 1);
    EXPECT_EQ(Contar("SELECT PrgAct FROM TblProgramas WHERE PrgId = ?1", {ProgramaMuestra}), 0);

    // Department "3": providers 5 and 6 of the file; 6 is held by the facility's own provider.
    EXPECT_EQ(Db().Escalar("SELECT ProNom || '|' || ProTip || ProAct || ProSts FROM TblProveedores WHERE ProId = 5").toString(),
              "DISTRIBUIDORA SUR FARMA|211");
    EXPECT_EQ(Db().Escalar("SELECT ProNom FROM TblProveedores WHERE ProId = 6").toString(), "MI PROVEEDOR");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblProveedores WHERE ProId IN (1, 2, 3, 4)"), 0);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblProveedores WHERE ProId = 9"), 1);
    EXPECT_EQ(r.avisos.size(), 2);
}

// After an essential list: selected rows still in the list take its texts exactly; rows
// that left it become non-essential with the next codes, active or not; other kinds stay.
TEST_F(Instalacion, ReconciliacionDeLaSeleccion) {
    InstalarParametros();
    for (int i = 1; i <= 7; ++i)
        Db().Ejecutar("INSERT INTO TblMedicamentosNoe (MedCod, MedNom, MedFof, MedCon) VALUES (?1, 'X', 'X', 'X')",
                      {QStringLiteral("OM%1").arg(i)});
    auto sel = [&](int id, const char* cod, const char* nom, int tipo, int act) {
        Db().Ejecutar("INSERT INTO TblSeleccion (SelId, SelCod, SelNom, SelFof, SelCon, SelTip, SelCos, SelPor, SelAct) "
                      "VALUES (?1, ?2, ?3, 'tableta', '1 mg', ?4, '2.5', 10, ?5)",
                      {id, cod, nom, tipo, act});
    };
    sel(1, "M01001", "nombre viejo", 1, 1);
    sel(2, "M77777", "retirado uno", 1, 1);
    sel(3, "M88888", "retirado dos", 1, 0);
    sel(4, "M77777", "otro tipo", 2, 1);
    sel(5, "OM3", "no esencial", 4, 1);

    ASSERT_TRUE(Instalar("AdmActMed", RutaMuestra("AdmActMed")).correcto);

    auto fila = [&](int id) {
        return Db().Escalar("SELECT SelTip || '|' || SelCod || '|' || SelNom || '|' || SelFof || '|' || SelCon || '|' || "
                            "SelCos || '|' || SelAct FROM TblSeleccion WHERE SelId = ?1",
                            {id}).toString();
    };
    EXPECT_EQ(fila(1), "1|M01001|PARACETAMOL|TABLETA|500 mg|2.5|1");
    EXPECT_EQ(fila(2), "4|OM8|RETIRADO UNO|TABLETA|1 MG|2.5|1");
    EXPECT_EQ(fila(3), "4|OM9|RETIRADO DOS|TABLETA|1 MG|2.5|0");
    EXPECT_EQ(fila(4), "2|M77777|otro tipo|tableta|1 mg|2.5|1");
    EXPECT_EQ(fila(5), "4|OM3|no esencial|tableta|1 mg|2.5|1");
    EXPECT_EQ(Db().Escalar("SELECT MedNom || '|' || MedFof || '|' || MedCon FROM TblMedicamentosNoe WHERE MedCod = 'OM8'").toString(),
              "RETIRADO UNO|TABLETA|1 MG");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblMedicamentosNoe"), 9);
}

// Files dated on or before the care-level cut-off carry no NivCod and stage "0" in its place;
// a later file without it is refused whole.
TEST_F(Instalacion, NivelSegunLaFechaDelArchivo) {
    struct Caso {
        const char* clave;
        TipoActualizacion tipo;
        int codigo;
        QDate fecha;
        bool sinNivel;
        bool aceptado;
    };
    const Caso casos[] = {
        {"AdmActMed", TipoActualizacion::Medicamentos, 1, QDate(2012, 1, 1), true, true},
        {"AdmActMed", TipoActualizacion::Medicamentos, 1, QDate(2012, 1, 2), true, false},
        {"AdmActMed", TipoActualizacion::Medicamentos, 1, QDate(2012, 1, 2), false, true},
        {"AdmActIns", TipoActualizacion::Insumos, 2, QDate(2012, 6, 1), true, true},
        {"AdmActIns", TipoActualizacion::Insumos, 2, QDate(2012, 9, 2), true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " " + c.fecha.toString(Qt::ISODate).toStdString() + (c.sinNivel ? " sin" : " con"));
        const QString ruta = Ruta("nivel.act");
        const bool med = c.tipo == TipoActualizacion::Medicamentos;
        EscribirArchivoActualizacion(ruta, c.tipo, c.codigo, "Lista", c.fecha,
                                     {{med ? "TblMedicamentos" : "TblInsumos", {{"C1", "NOMBRE", "FORMA", "CONC", "1.5", "2"}}}},
                                     c.sinNivel);
        const ArchivoExaminado a = ExaminarArchivoActualizacion(ruta, c.clave, c.fecha, 0, "");
        EXPECT_EQ(a.aceptado, c.aceptado) << a.mensaje.toStdString();
        if (a.aceptado) EXPECT_EQ(a.filas[1].at(0).at(5), c.sinNivel ? "0" : "2");
        else EXPECT_TRUE(a.mensaje.startsWith("El archivo seleccionado esta dañado.\n(nivel.act)."));
    }
}

// A file that cannot be installed whole changes nothing: the lists, the selection, the
// versions and the stage stay as they were, and the reason is given.
TEST_F(Instalacion, UnaFallaNoCambiaNada) {
    InstalarParametros();
    ASSERT_TRUE(Instalar("AdmActMed", RutaMuestra("AdmActMed")).correcto);
    ASSERT_TRUE(Instalar("AdmActSup", RutaMuestra("AdmActSup")).correcto);
    Db().Ejecutar("INSERT INTO TblSeleccion (SelId, SelCod, SelNom, SelFof, SelCon, SelTip, SelAct) "
                  "VALUES (1, 'M01001', 'a', 'b', 'c', 1, 1)");

    struct Caso {
        const char* clave;
        TipoActualizacion tipo;
        int codigo;
        std::vector<FilasTabla> tablas;
        bool sinTablaNoEsenciales;  // the reconciliation, written after the list, cannot write
        int grillaAlterada;         // staged grid whose first value is spoiled after examining (0 none)
    };
    const Caso casos[] = {
        // A whole number that is not one, in the last table written (examining refuses such
        // a file: the staging is spoiled after it, so the installation's own check acts).
        {"AdmActSup", TipoActualizacion::Supervision, 10,
         {{"TblPreguntas", {{"P1", 1, 1, "¿Pregunta?", 0, 1, 1}}},
          {"TblRespuestas", {{1, 1, "SI"}}},
          {"TblMonitoreo", {{101, "M01001"}}}},
         false, 4},
        // The selected M01001 leaves the list, and its conversion fails.
        {"AdmActMed", TipoActualizacion::Medicamentos, 1,
         {{"TblMedicamentos", {{"M2", "OTRO", "TABLETA", "1 mg", "1", "1"}}}}, true, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        const QString ruta = Ruta(QStringLiteral("falla_%1.act").arg(c.clave));
        const auto* d = DescripcionActualizacionPorClave(c.clave);
        const QDate requerida = CargarFechaRequerida(Db(), d->idVersion);
        EscribirArchivoActualizacion(ruta, c.tipo, c.codigo, "Lista", requerida, c.tablas);
        ArchivoExaminado a = ExaminarArchivoActualizacion(ruta, c.clave, requerida, 0, "");
        ASSERT_TRUE(a.aceptado) << a.mensaje.toStdString();
        if (c.grillaAlterada) a.filas[c.grillaAlterada].at(0)[0] = QStringLiteral("ciento uno");
        const QString antes = Estado();
        if (c.sinTablaNoEsenciales) Db().Ejecutar("ALTER TABLE TblMedicamentosNoe RENAME TO TblAparte");
        const ResultadoInstalacion r = InstalarActualizacion(Db(), c.clave, a, 0);
        if (c.sinTablaNoEsenciales) Db().Ejecutar("ALTER TABLE TblAparte RENAME TO TblMedicamentosNoe");
        EXPECT_FALSE(r.correcto);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(Estado(), antes);
        EXPECT_EQ(RestriccionActual, 0);
    }
}

} // namespace
