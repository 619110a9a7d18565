#pragma once
// Prescriptions and receipts (R/R): one prescription of one patient, the diagnoses or
// services attended and the supplies dispensed against it, from the store or from one
// medicine kit, for one financing source.
//
// The save takes the document as plain values and runs in ONE transaction: the date rules
// of the kind and of the ledger, the document number free within its kind and every lot
// still holding what the lines take (the lines of one lot added up; in a kit variant the
// chosen kit's own holdings) are checked again there; the outflow id and the running
// number are drawn there (highest + 1); then the patient and services an electronic
// prescription brings, the observation, the header, one store-ledger row per line (one
// zero row when there is none), the lots the document empties closed, the relation rows,
// in a kit variant one kit-ledger row per line, the stage (4 → 5, 9 → 10), the last-use
// stamp and, for a prefilled document, the electronic prescription consumed. A refusal is
// thrown (Rechazo) and writes nothing; a failure rolls everything back.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "dispensing/prescripcion.h"
#include "domain/comprobantes.h"

namespace pluva {

class Conexion;

// ---- the six variants (by window key)
struct VarianteReceta {
    QString clave;           // "UsoRrs" …
    int finId = 0;           // 1 S, 2 P, 3 V
    bool botiquin = false;   // dispensed from a medicine kit ("DisDes…")
    bool venta = false;      // source 3: the price is typed
    int mvsId = 30;          // 30 store, 31 kit
    int salTip = 1;          // 1 store, 2 kit
};
// nullptr for a key that is none of the six.
const VarianteReceta* BuscarVarianteReceta(const QString& clave);
const std::vector<VarianteReceta>& VariantesReceta();

// The kinds of R/R: 1 "AMB", 2 "INT", 3 "ODO", 4 "ESP".
inline constexpr int kRecetaInternacion = 2;
QString NombreTipoReceta(int salRre);

// ---- header
// Rows of TblSalidas (what a blank document shows before a kind is chosen).
int ContarSalidas(Conexion& db);
// The running number proposed for a kind: the highest SalNro of the kind + 1 (documents of
// every source and origin; the row SalId 0 never counts).
int ProponerNumeroReceta(Conexion& db, int salRre);
// True when a document of the kind already carries that document number.
bool DocumentoRecetaUsado(Conexion& db, int salRre, const QString& documento);
// "El Nº Doc. (…) ya fue registrado para un recetario/recibo AMB."
QString MensajeDocumentoReceta(const QString& documento, int salRre);
// The dispenser a new document starts with: its names joined by blanks and its data-complete
// mark (DsrSts); nothing when there is no such dispenser.
struct DispensadorReceta {
    QString nombre;
    int estado = 1;
};
std::optional<DispensadorReceta> LeerDispensador(Conexion& db, int dsrId);

// ---- the care dates: registration date `fch`, attention `ate` and discharge `alt`
// A broken rule: its warning and the date the picker takes back (empty mensaje: none).
struct CorreccionFecha {
    QString mensaje;
    QDate fecha;
};
// The attention date's rules for the kind (Internación: not after the discharge; the
// others: in the registration date's year and month and not after it).
CorreccionFecha CorregirAtencion(int salRre, const QDate& fch, const QDate& ate, const QDate& alt);
// The discharge date's rules (Internación: in the registration date's year and month, not
// after it and not before the attention; the others: equal to the attention date).
CorreccionFecha CorregirAlta(int salRre, const QDate& fch, const QDate& ate, const QDate& alt);
// Both, as the save checks them again: the first broken rule's warning, "" when none. For
// a kind other than Internación the discharge is taken from the attention date.
QString ReglaFechasReceta(int salRre, const QDate& fch, const QDate& ate, const QDate& alt);

// ---- patient, services and related supplies
// The coverage of the variant's source and programme for an age (no rule: covered).
bool PacienteCubierto(Conexion& db, int finId, int prgId, int edad);
// True when the R/R's services/diagnoses grid holds services (source 1, and source 2 when
// the programme has catalogue services of its own), false for diagnoses.
bool RecetaConPrestaciones(Conexion& db, int finId, int prgId);
// PreSbs of the catalogue service of the code (0 when it is not one: every diagnosis).
int MarcaTarifaPrestacion(Conexion& db, const QString& codigo);

// A supply of the facility's selection found by code (active or not).
struct SuministroReceta {
    int selId = 0;
    QString codigo;
    QString descripcion;     // name, form and concentration joined by ", "
    int recetado = 0;        // prescribed quantity (electronic prescriptions)
};
std::optional<SuministroReceta> BuscarSuministroCodigo(Conexion& db, const QString& codigo);
// The medicines and then the other supplies the catalogue relates to a service code for
// the source and programme, those the selection holds (the others are left out).
std::vector<SuministroReceta> SuministrosRelacionados(Conexion& db, const QString& codigo, int finId, int prgId);

// ---- the line editor
// What the line editor shows for a supply: in a kit variant (bqsId > 0) only what the
// chosen kit holds (its balance and its lots), never the sum over all kits nor the
// store's lots; the valorized cost, its average consumption (for the lot-expiry alert),
// and the indicators of the user's preferences for the variant's source and programme.
struct SuministroLinea {
    bool disponible = true;  // kit variant: false when the kit does not hold the supply
    int saldo = 0;           // store or kit balance (before the grid's other lines)
    QString costo;           // SelCos "0.00"
    int consumoPromedio = 0;
    std::vector<LoteLinea> lotes;
    IndicadoresLinea indicadores;
};
// `otras`: what the grid's other lines already take of the supply (for the supply-level
// indicator).
SuministroLinea LeerSuministroLinea(Conexion& db, int selId, int bqsId, int finId, int prgId, int otras);
// The sale price of a lot's cost ((cost / 100) × SelPor + cost, "0.00").
QString PrecioVenta(Conexion& db, int selId, const QString& costoLote);
// True when the supply's maximum dispensation SelDis is set and the quantity passes it.
bool ExcedeMaximoDispensacion(Conexion& db, int selId, int cantidad);

// ---- the save
struct LineaReceta {
    int selId = 0;
    int recetado = 0;
    int dispensado = 0;      // 0: prescribed only (no lot)
    QString costo;           // unit cost or price as typed ("," or ".")
    int lotId = 0;
};
struct RelacionReceta {
    int id = 0;              // PreId or DiaId (negative: a service the prescription brings, see below)
    bool nuevo = true;       // the "N" mark (RelNue 1, RelRep 0), else repeated
    QString numero;          // number of attentions "1" … "999"
};
struct Receta {
    QString clave;           // the window key: the variant
    int prgId = 0;           // source 2: the programme
    int bqsId = 0;           // kit variants: the kit
    int salRre = 0;
    QString documento;
    int pacId = 0;           // 0 with a new patient of an electronic prescription
    int anios = 0, meses = 0, dias = 0;
    int dsrId = 0;
    int psrId = 0;
    QDate fecha, atencion, alta;
    QString observacion;
    double total = 0;        // the document total as shown
    std::vector<RelacionReceta> relaciones;
    std::vector<LineaReceta> lineas;
    // A document prefilled from an electronic prescription: what it writes when saved.
    std::optional<EscrituraPrescripcion> prescripcion;
};
struct ResultadoReceta {
    ResultadoGuardado guardado;
    int salNro = 0;          // the running number drawn
    int pacId = 0;           // the patient written (a new one's id)
};
ResultadoReceta GuardarReceta(Conexion& db, const Receta& receta);

// The printout's data of a saved R/R: the supplies dispensed (code, description, lot,
// expiry, prescribed, dispensed, unit and total) as the report writer reads them.
QString ConsultaSuministrosReceta();
// The patient's lines of that printout, as the patient record holds them.
struct PacienteImpresion {
    QString identidad;       // PacIde
    QString afiliacion;      // PacAfi
    QString otroRegistro;    // PacOtr
    QString domicilio;       // PacDom
};
PacienteImpresion LeerPacienteImpresion(Conexion& db, int salId);

} // namespace pluva
