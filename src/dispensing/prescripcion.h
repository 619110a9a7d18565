#pragma once
// Electronic prescriptions: the pending prescriptions of bdPrescripcion.mdb (program
// folder), appended there by the import of prescription files, read to prefill an R/R.
//
// The file is an SQLite database with the tables of a prescription file (TblReceta,
// TblPrestaciones, TblSuministros, TblPacientes, tied by RecId). It is read only through
// bound parameters, and what is read is checked like typed input: a prescription with an
// unknown kind, source or date, or without its patient, is refused with a message.
//
// Prefilling changes nothing in the facility database: the patient a prescription brings
// (new, or brought up to date) and the services it activates or adds to the facility's
// list travel with the document (EscrituraPrescripcion) and are written by the R/R's save,
// in its transaction, together with the prescription's removal from the file (attached to
// the facility connection): a prescription is consumed exactly once, with its document.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/rechazo.h"

namespace pluva {

class Conexion;

struct PrestacionPrescrita {
    QString codigo;
    bool nuevo = true;
    bool repetido = false;
    int numero = 1;
};
struct SuministroPrescrito {
    QString codigo;
    int recetado = 0;
};
struct PacientePrescrito {
    QString otr, nom, ape, apm, sex, ide, exp, dom, com, codMuOr, codEsOr;
    int nidex = 0, codEnt = 0, nac = 0;
    QDate nacimiento;
};
struct Prescripcion {
    int recId = 0;
    int tipo = 0;            // 1 AMB … 4 ESP
    int finId = 0;
    QString prgSgs;
    QString numero;          // the document number
    QDate atencion, alta;
    QString psrIde;
    std::vector<PrestacionPrescrita> prestaciones;
    std::vector<SuministroPrescrito> suministros;
    PacientePrescrito paciente;
};

// True when bdPrescripcion.mdb opens as a sound prescription database and holds pending
// prescriptions of the source and programme acronym ("0": none). False on any failure.
bool BuscarPrescripcionVotra(int finId, const QString& siglaPrograma);
// The prescription, checked; nothing and `error` (the message to show) when the file
// cannot be read or the prescription is missing or fails the checks of a prescription read
// from a file (domain/prescripcion_leida.h, the same the import makes): damaged, of an
// unknown kind or source, naming a programme its source does not take, carrying a document
// number the R/R's box could not hold (digits only, at most 20), or without a patient the
// patient register would take.
std::optional<Prescripcion> LeerPrescripcion(int recId, QString* error);
// "La prescripción seleccionada esta dañada o incompleta, …" with the reason on a line of its own.
QString MensajePrescripcionDanada(const QString& razon);

// The affiliation code: day, month and the year's last two digits of the birth date, then
// the first letters of the names (05/03/1980, JUAN PEREZ LOPEZ → 050380JPL).
QString CodigoAfiliacion(const QDate& nacimiento, const QString& nom, const QString& ape, const QString& apm);

// What the save writes for a prefilled document.
struct PrestacionNueva {
    int idProvisional = 0;   // the negative id the document's rows carry until the save
    QString codigo;
    QString nombre;
    int finId = 0;
    int prgId = 0;
};
struct EscrituraPrescripcion {
    int recId = 0;
    // The patient: registered (pacId 0: a new row), brought up to date, or used as stored.
    int pacId = 0;
    bool actualizar = false;
    bool conservarNombres = false;  // AdmCt3 0: the stored names, sex and birth date stay
    PacientePrescrito paciente;     // as the prescription gives it (names as kept when conservarNombres)
    // False once the user chose another patient for the document: the prescription's patient
    // is then neither registered nor brought up to date.
    bool conPaciente = true;
    std::vector<int> activar;       // services of the facility's list to activate
    std::vector<PrestacionNueva> nuevas;
};

// The prescription matched against the facility (reads only).
struct FilaPrestacionPrescrita {
    int id = 0;              // PreId / DiaId (negative: a catalogue service added at save)
    QString codigo;
    QString nombre;
    bool nuevo = true;
    int numero = 1;
    int tarifa = 0;          // PreSbs of the catalogue service, 0 for a diagnosis
};
struct PrescriptorPrescrito {
    int id = 0;
    QString texto;
    int completo = 0;
};
struct Prefill {
    EscrituraPrescripcion escritura;
    // The patient as the R/R shows it.
    QString nombrePaciente;
    QString sexo;
    QDate nacimiento;
    int estadoPaciente = 1;      // PacSts as the R/R takes it
    std::vector<FilaPrestacionPrescrita> prestaciones;
    std::vector<QString> sinResolver;   // codes the facility does not know (left out, and told)
    struct Suministro {
        int selId = 0;
        QString codigo;
        QString descripcion;
        int recetado = 0;
    };
    std::vector<Suministro> suministros;
    std::optional<PrescriptorPrescrito> prescriptor;
};
// `servicios`: the R/R's grid holds services (else diagnoses) for the source and programme.
Prefill ResolverPrescripcion(Conexion& db, const Prescripcion& p, int finId, int prgId, bool servicios);

// Inside the R/R's save transaction (the prescription database attached as "pre" by
// AdjuntoPrescripcion): writes the patient (unless conPaciente is false) and services;
// returns the patient's id (e.pacId when the patient is not written) and fills `ids` with
// the real id of every provisional one.
int AplicarPrescripcion(Conexion& db, const EscrituraPrescripcion& e, std::vector<std::pair<int, int>>* ids);
// Removes the prescription's rows; refused (a warning, nothing removed) when it is no longer
// pending or the attached file holds anything but tables and their indexes (a trigger, a view).
Veredicto ConsumirPrescripcion(Conexion& db, int recId);

// Attaches bdPrescripcion.mdb to the connection as "pre" for the save's transaction (which
// must not have begun yet) and detaches it when it goes; while it is attached the
// connection does not trust schemas (trusted_schema off). Refused (Rechazo thrown, critical)
// when the file is missing or is not a sound prescription database.
class AdjuntoPrescripcion {
public:
    explicit AdjuntoPrescripcion(Conexion& db);
    ~AdjuntoPrescripcion();
    AdjuntoPrescripcion(const AdjuntoPrescripcion&) = delete;
    AdjuntoPrescripcion& operator=(const AdjuntoPrescripcion&) = delete;
    bool Abierto() const { return abierto_; }

private:
    Conexion& db_;
    bool abierto_ = false;
    int confiable_ = 1;   // trusted_schema before the file was attached
};

} // namespace pluva
