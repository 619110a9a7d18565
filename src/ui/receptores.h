#pragma once
// What a picker hands back, and to whom.
//
// A working window that opens a picker implements the receiver interface of the kind of
// record it wants (a supply, a service, a patient …). The picker is opened by its window
// key through the registry with the calling window as receiver; on acceptance it hides
// itself, calls the receiver's Cargar… method with the chosen row, and closes when the
// call returns. The receiver may refuse the record with its own warning, and may show the
// same picker again (modally) before it returns.
//
// Every hand-back carries `modo`: the window key under which the picker was opened
// (VentanaActual), or, where the caller opened it in an auxiliary mode, that mode
// (ModoListaAuxiliar: "Original", "Nuevo", "Duplicado" …). A window that takes records of
// one kind in several roles tells them apart by it.
//
// Fields a picker does not know for the caller's key are left empty / 0; receivers read
// only what they need (the modification window, for instance, only the id).
#include <QDate>
#include <QString>

namespace pluva {

// A supply of the facility's selection (supply picker).
struct SuministroElegido {
    QString modo;
    int id = 0;
    QString codigo;
    QString descripcion;     // name, form and concentration as the list shows them
    QString nombre;          // the parts of the description, for the kardex
    QString forma;
    QString concentracion;
    // Valorized unit cost as the picker's list shows it, two decimals ("1.50", "0.00"), for
    // display and printing. The stored cost (TblSeleccion.SelCos) may hold more decimals:
    // a window that values or compares costs reads it from the database (domain's
    // ObtenerCostoGuardado), never from this text.
    QString costo;
};

// A service of the catalogue or a diagnosis of the register (service and diagnosis
// pickers): in the dispensing windows a diagnosis takes the place of a service.
struct PrestacionElegida {
    QString modo;
    int id = 0;
    QString codigo;
    QString nombre;
    QString costo;
};

// A prescriber, dispenser, representative, receiver or provider.
struct ParteElegida {
    QString modo;
    int id = 0;
    QString texto;           // the display text the caller shows
    int completo = 0;        // data-complete flag (the table's Sts column: 0 / 1)
};

// A patient (patient picker).
struct PacienteElegido {
    QString modo;
    int id = 0;
    QString texto;               // names as the list shows them (or the merge text)
    QString sexo;
    QDate nacimiento;
    QString codigoAfiliacion;
    QString codigoOtroRegistro;
    int completo = 0;
};

class ReceptorSuministro {
public:
    virtual ~ReceptorSuministro() = default;
    virtual void CargarSuministro(const SuministroElegido& suministro) = 0;
};

class ReceptorPrestacion {
public:
    virtual ~ReceptorPrestacion() = default;
    virtual void CargarPrestacion(const PrestacionElegida& prestacion) = 0;
};

// The record-modification window takes a diagnosis as such (not as a service).
class ReceptorDiagnostico {
public:
    virtual ~ReceptorDiagnostico() = default;
    virtual void CargarDiagnostico(const PrestacionElegida& diagnostico) = 0;
};

class ReceptorPaciente {
public:
    virtual ~ReceptorPaciente() = default;
    virtual void CargarPaciente(const PacienteElegido& paciente) = 0;
};

class ReceptorPrescriptor {
public:
    virtual ~ReceptorPrescriptor() = default;
    virtual void CargarPrescriptor(const ParteElegida& prescriptor) = 0;
};

// Also the balance control's responsible person (modo "AdmHerSal").
class ReceptorDispensador {
public:
    virtual ~ReceptorDispensador() = default;
    virtual void CargarDispensador(const ParteElegida& dispensador) = 0;
};

class ReceptorRepresentante {
public:
    virtual ~ReceptorRepresentante() = default;
    virtual void CargarRepresentante(const ParteElegida& representante) = 0;
};

class ReceptorReceptor {
public:
    virtual ~ReceptorReceptor() = default;
    virtual void CargarReceptor(const ParteElegida& receptor) = 0;
};

class ReceptorProveedor {
public:
    virtual ~ReceptorProveedor() = default;
    virtual void CargarProveedor(const ParteElegida& proveedor) = 0;
};

// A saved classification (the classifications list, for the window that modifies it).
struct ClasificacionElegida {
    QString modo;
    int id = 0;
    QString nombre;
    QString siglas;
};

class ReceptorClasificacion {
public:
    virtual ~ReceptorClasificacion() = default;
    virtual void CargarClasificacion(const ClasificacionElegida& clasificacion) = 0;
};

// A pending electronic prescription chosen in the prescriptions list (the R/R window):
// its RecId, or 0 when the list was cancelled (a blank document is prepared then).
class ReceptorPrescripcion {
public:
    virtual ~ReceptorPrescripcion() = default;
    virtual void CargarPrescripcion(int recId) = 0;
};

// A saved complementary-services or transfer document chosen in the documents list, for the
// window that modifies it or the print view that shows it.
struct DocumentoServicioElegido {
    QString modo;
    int salId = 0;
    QString numero;          // SalNro
    QString documento;       // SalDoc
    QString tipo;            // the kind's name (print view)
    QString fuente;          // FinSgs
    QString programa;        // PrgSgs
    QString mes;             // month name of SalFch
    QString representante;
    QDate fecha;             // SalFch
    int repId = 0;
    int obsId = 0;
    int finId = 0;
    int prgId = 0;
};

class ReceptorDocumentoServicio {
public:
    virtual ~ReceptorDocumentoServicio() = default;
    virtual void CargarPrestacionesCom(const DocumentoServicioElegido& documento) = 0;
};

// A saved internal-distribution document (the distribution document list, for the print
// view of its kind: modo "DisRepDsv" variable-balance distribution, "DisRepDsf" fixed-balance
// distribution, "DisRepFra" internal consumption). Dates as "dd/mm/yyyy".
struct DocumentoDistribucionElegido {
    QString modo;
    int id = 0;                  // BotId, DisId or SalId
    QString documento;           // the document text the view shows
    QString fuente;              // FinNom
    QString programa;            // PrgSgs
    QString botiquin;            // BqsNom
    QString representante;
    QString fecha;
    QString fechaRevision;       // fixed balance only (DisRev)
    int obsId = 0;               // variable balance and consumption: the observation's id
    QString observacion;         // fixed balance: DisObs as stored ("0": none)
};

class ReceptorDocumentoDistribucion {
public:
    virtual ~ReceptorDocumentoDistribucion() = default;
    virtual void CargarDocumentoDistribucion(const DocumentoDistribucionElegido& documento) = 0;
};

// A saved prescription/receipt chosen in the R/R list, for the R/R print view (modo
// "DisRepRre", "UsoRepRre", "BexRepRre") or the R/R modification window ("AdmModRre", after
// the list refused a month already reported). Dates as "dd/mm/yyyy".
struct RecetarioElegido {
    QString modo;
    int salId = 0;
    int numero = 0;          // SalNro
    QString documento;       // SalDoc
    QString fuente;          // FinNom
    QString programa;        // PrgSgs
    QString registro;        // SalFch
    QString atencion;        // SalAte
    QString alta;            // SalAlt
    int finId = 0;
    int prgId = 0;
    int tipo = 0;            // SalRre: 1 "AMB", 2 "INT", 3 "ODO", 4 "ESP"
    int obsId = 0;
};

class ReceptorRecetario {
public:
    virtual ~ReceptorRecetario() = default;
    virtual void CargarRecetario(const RecetarioElegido& recetario) = 0;
};

// An active lot chosen in the lot list, for the record-modification window (modo "AdmModLot").
struct LoteElegido {
    QString modo;
    int id = 0;              // LotId
    QString numero;          // LotNro
    QString vencimiento;     // LotVto, "dd/mm/yyyy"
    QString codigo;          // the supply the list showed it with
};

class ReceptorLote {
public:
    virtual ~ReceptorLote() = default;
    virtual void CargarLote(const LoteElegido& lote) = 0;
};

// A register dialog (or the auxiliary list) hands a saved record back to the picker that
// opened it; the picker then shows that record alone, ready to be accepted.
class ReceptorNuevoRegistro {
public:
    virtual ~ReceptorNuevoRegistro() = default;
    virtual void CargarNuevoRegistro(int id) = 0;
};

} // namespace pluva
