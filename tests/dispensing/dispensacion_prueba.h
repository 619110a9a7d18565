/*
 * Builds the shared dispensing fixture over `ComprobantesBase<Base>`, so the same data serves
 * plain tests (`BasePrueba`) and window tests (`VentanaPrueba`). `SetUp` runs the base setup
 * first, then writes lots before the movements and kits that name them. The prescription exchange
 * file is opened lazily by `Prescripciones()`. The three Prescribir helpers add headers, patients,
 * services and supplies to that file, keyed by `RecId`. `TearDown` drops that connection before
 * the base teardown runs.
 */
#pragma once
// Fixture of the dispensing tests: the stock documents' facility (period 2026, November's
// monthly report saved, the clock on 14/12/2026, stage 4) with lots and stock of three
// supplies, two kits holding some of it, a programme with services of its own, services,
// diagnoses, a patient, a prescriber and a dispenser; and a prescription file builder.
#include "core/rutas.h"
#include "schema/archivos_intercambio.h"
#include "support/comprobantes_prueba.h"

namespace pluva::prueba {

// `Base` is the test base the cost-document fixture is layered on.
template <class Base>
class DispensacionBase : public ComprobantesBase<Base> {
protected:
    using B = ComprobantesBase<Base>;
    // Inside a template, members of a dependent base are not found by unqualified lookup; this
    // forwarder lets the code below call `Db()` directly.
    Conexion& Db() { return B::Db(); }
    void SetUp() override {
        // The base setup runs first, so the database exists before any row is inserted.
        B::SetUp();
        GestionActual = 2026;
        B::Etapa(4);
        // Lots: 1 and 2 of supply 2 (costs 2 and 3.5), 3 of supply 1, 4 of supply 2 expired.
        InsertarLote(Db(), 1, "L1", QDate(2027, 3, 31), "2");
        InsertarLote(Db(), 2, "L2", QDate(2027, 8, 31), "3.5");
        InsertarLote(Db(), 3, "L3", QDate(2028, 1, 31), "1");
        InsertarLote(Db(), 4, "LV", QDate(2026, 11, 30), "2");
        // The first argument is the supply and the second the lot, matching the comment above.
        // Supply 2 gets 60 + 40 + 5 = 105 across its lots, the last 5 in expired lot 4.
        B::Mov(2, 1, 60);
        B::Mov(2, 2, 40);
        B::Mov(1, 3, 10);
        B::Mov(2, 4, 5);
        // Kit 1 holds 8 of supply 2 from lot 1; kit 2 holds 50 of it from lot 1.
        Db().Insertar("TblBotiquines", {{"BqsId", 1}, {"BqsNom", "EMERGENCIAS"}, {"BqsAct", 1}});
        Db().Insertar("TblBotiquines", {{"BqsId", 2}, {"BqsNom", "PEDIATRIA"}, {"BqsAct", 1}});
        // Together the two kits take 8 + 50 = 58 of the 60 entered for lot 1.
        B::MovBot(2, 1, 1, 8);
        B::MovBot(2, 2, 1, 50);
        // Programme 3 "SAFCI" with catalogue services of its own; programme 4 without.
        Db().Insertar("TblProgramas", {{"PrgId", 3}, {"PrgSgs", "SAFCI"}, {"PrgNom", "SAFCI"}, {"PrgAct", 1}, {"PrgTip", 1}});
        Db().Insertar("TblProgramas", {{"PrgId", 4}, {"PrgSgs", "TB"}, {"PrgNom", "TUBERCULOSIS"}, {"PrgAct", 1}, {"PrgTip", 1}});
        // C01 and C12's entry C02 are general services (programme 0), while P01 belongs to
        // programme 3. C02 carries a cost of 12.5.
        Servicio(11, "C01", "CONSULTA EXTERNA", 1, 0, "0", 1);
        Servicio(12, "C02", "CONTROL PRENATAL", 1, 0, "12.5", 2);
        Servicio(13, "P01", "CONSULTA SAFCI", 2, 3, "0", 1);
        // C03 gets a `TblPrestaciones` row only, without the matching `TblPrestacion` catalogue
        // row that `Servicio` also writes.
        Db().Insertar("TblPrestaciones", {{"PreCod", "C03"}, {"PreTip", 1}, {"FinId", 1}, {"PrgId", 0}, {"PreNom", "CURACION"},
                                          {"PreCos", "0"}, {"PreSts", 1}, {"PreSbs", 0}});
        Diagnostico(21, "A00", "COLERA", 3, 0);
        // This diagnosis is tied to programme 4, which has no services of its own.
        Diagnostico(22, "A15", "TUBERCULOSIS PULMONAR", 2, 4);
        Db().Insertar("TblRelPreMed", {{"PreCod", "C01"}, {"MedCod", "M002"}, {"FinId", 1}, {"PrgId", 0}});
        Db().Insertar("TblRelPreMed", {{"PreCod", "C01"}, {"MedCod", "NOEXISTE"}, {"FinId", 1}, {"PrgId", 0}});
        Db().Insertar("TblRelPreIns", {{"PreCod", "C01"}, {"InsCod", "OM1"}, {"FinId", 1}, {"PrgId", 0}});
        Db().Insertar("TblPacientes", {{"PacId", 1}, {"PacAfi", "010190AAA"}, {"PacOtr", "0"}, {"PacNom", "ANA"},
                                       {"PacApe", "PEREZ"}, {"PacApm", "LOPEZ"}, {"PacSex", "F"}, {"PacIde", "555"},
                                       {"DepCod", "2"}, {"PacDom", "CALLE 1"}, {"PacFch", QDate(1990, 1, 1)},
                                       {"PacReg", QDate(2020, 1, 1)}, {"PacSts", 1}, {"PacAct", 1}, {"PacCla", 0}});
        Db().Insertar("TblPrescriptores", {{"PsrId", 1}, {"PsrNom", "LUIS"}, {"PsrApe", "ROCA"}, {"PsrApm", "VACA"},
                                           {"PsrIde", "777"}, {"PsrSts", 1}, {"PsrAct", 1}});
        Db().Insertar("TblDispensadores", {{"DsrId", 1}, {"DsrNom", "EVA"}, {"DsrApe", "MITA"}, {"DsrApm", "SOLA"},
                                           {"DsrIde", "888"}, {"DsrSts", 1}, {"DsrAct", 1}});
        Db().Insertar("TblRepresentantes", {{"RepId", 1}, {"RepNom", "JUAN"}, {"RepApe", "CRUZ"}, {"RepApm", "PAZ"},
                                            {"RepIde", "999"}, {"RepSts", 1}, {"RepAct", 1}});
    }
    // Writes a service to both the catalogue table and `TblPrestaciones`. `PreSbs` is 1 only when
    // `sts` is 2, so C02 gets 1 and C01 gets 0.
    void Servicio(int preId, const char* cod, const char* nom, int finId, int prgId, const char* costo, int sts) {
        Db().Insertar("TblPrestacion", {{"PreId", preId}, {"PreCod", cod}, {"PreNom", nom}, {"FinId", finId},
                                        {"PrgId", prgId}, {"PreCla", 0}, {"PreAct", 1}});
        Db().Insertar("TblPrestaciones", {{"PreCod", cod}, {"PreTip", 1}, {"FinId", finId}, {"PrgId", prgId}, {"PreNom", nom},
                                          {"PreCos", costo}, {"PreSts", sts}, {"PreSbs", sts == 2 ? 1 : 0}});
    }
    // The cost defaults to "0", and every diagnosis row is created active.
    void Diagnostico(int diaId, const char* cod, const char* nom, int finId, int prgId, const char* costo = "0") {
        Db().Insertar("TblDiagnosticos", {{"DiaId", diaId}, {"DiaCod", cod}, {"DiaNom", nom}, {"DiaCos", costo}, {"DiaCla", 0},
                                          {"DiaTip", 1}, {"FinId", finId}, {"PrgId", prgId}, {"DiaAct", 1}});
    }

    // bdPrescripcion.mdb of the program folder, made empty with its tables when missing.
    Conexion& Prescripciones() {
        // The file is opened once per test. An existing file is reused as is, and a new one is
        // created with empty tables only when missing.
        if (!prescripciones_) {
            const QString ruta = RutaPrograma(ArchivoPrescripcion);
            if (!QFileInfo::exists(ruta)) CrearArchivoIntercambio(ruta, TipoArchivo::Prescripcion);
            prescripciones_ = std::make_unique<Conexion>(ruta);
        }
        return *prescripciones_;
    }
    // The next call to `Prescripciones()` reopens the file.
    void CerrarPrescripciones() { prescripciones_.reset(); }
    // A pending prescription: its header and its patient (names, identity document, birth date).
    void Prescribir(int recId, int tipo, int finId, const char* sigla, const char* numero, const char* ide = "0",
                    const char* nom = "ROSA", QDate nacimiento = QDate(1980, 3, 5)) {
        Conexion& p = Prescripciones();
        // Attendance and discharge dates are fixed on the clock date 14/12/2026. `PsrIde` "777"
        // matches the prescriber's identity document inserted in `SetUp`.
        p.Insertar("TblReceta", {{"RecId", recId}, {"RecTip", tipo}, {"FinId", finId}, {"PrgSgs", sigla},
                                 {"RecNro", numero}, {"RecAte", QDate(2026, 12, 14)}, {"RecAlt", QDate(2026, 12, 14)},
                                 {"PsrIde", "777"}});
        // The patient row shares the header's `RecId`; this is the only link between the two.
        p.Insertar("TblPacientes", {{"RecId", recId}, {"PacOtr", "0"}, {"PacNom", nom}, {"PacApe", "QUISPE"},
                                    {"PacApm", "MAMANI"}, {"PacSex", "F"}, {"PacIde", ide}, {"PacExp", "2"},
                                    {"PacDom", "AV. SOL"}, {"PacFch", nacimiento}, {"PacCom", "0"}, {"Nidex", 0},
                                    {"CodMuOr", "0"}, {"CodEsOr", "0"}, {"CodEnt", 0}, {"PacNac", 0}});
    }
    void PrescribirServicio(int recId, const char* cod, int nro = 1) {
        // Each service is written as new (`PreNue` 1), not repeated (`PreRep` 0).
        Prescripciones().Insertar("TblPrestaciones",
                                  {{"RecId", recId}, {"PreCod", cod}, {"PreNue", 1}, {"PreRep", 0}, {"PreNro", nro}});
    }
    void PrescribirSuministro(int recId, const char* cod, int cantidad) {
        Prescripciones().Insertar("TblSuministros", {{"RecId", recId}, {"SumCod", cod}, {"SumRec", cantidad}});
    }
    // Counts prescription headers only, not their patients or lines.
    int RecetasPendientes() { return Prescripciones().Escalar("SELECT count(*) FROM TblReceta").toInt(); }

    void TearDown() override {
        // The prescription connection is released before the base teardown runs.
        prescripciones_.reset();
        B::TearDown();
    }

private:
    // Null until the first call to `Prescripciones()`, and null again after
    // `CerrarPrescripciones()`.
    std::unique_ptr<Conexion> prescripciones_;
};

using DispensacionPrueba = DispensacionBase<BasePrueba>;
using VentanasDispensacion = DispensacionBase<VentanaPrueba>;

} // namespace pluva::prueba
