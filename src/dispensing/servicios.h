#pragma once
// Complementary services (laboratory, imaging and cabinet, blood bank, health promotion)
// and emergency transfers: documents of services or diagnoses with their quantities and
// costs, written into TblSalidas with one marker row in the store ledger (the document's
// date, no stock) and one relation row per line; saved ones modified with an audit row.
//
// Each save runs in ONE transaction with its re-checks (the date rules of new documents,
// the document number within its kind) and its ids and running number drawn there
// (highest + 1). A new document advances the stage (4 → 5, 9 → 10), a transfer too; a
// modification does not. A modification rewrites exactly the lines the user kept, whatever
// today's lists hold. Money is stored as plain text with a dot ("1050.00").
//
// A tariff line (its unit cost is the catalogue's) keeps RelCos 0: the reload of a saved
// document and its print view read a zero RelCos as the tariff mark, and the monthly
// services report adds RelCos up as the cost of supplies.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/condiciones.h"
#include "domain/comprobantes.h"

namespace pluva {

class Conexion;

struct VarianteServicio {
    QString clave;           // "UsoPreLab" … "AdmModPreTra"
    QString entrada;         // the entry key of the kind ("UsoPreLab")
    QString reporte;         // the print view's key ("UsoRepPreLab")
    int salRre = 0;
    int salTip = 0;
    int preSts = 0;          // the catalogue kind the services picker offers
    bool traslado = false;   // FrmUsoPreTra
    bool modificacion = false;
    QString nombre;          // "Laboratorio" (the audit name and the print view's kind)
    QString descripcion;     // "de laboratorio" (the messages' ending)
    QString titulo;          // the window caption
};
// nullptr for a key that is none of the ten.
const VarianteServicio* BuscarVarianteServicio(const QString& clave);
// The variant of a print view key ("UsoRepPreLab" …), for its kind text and layout.
const VarianteServicio* BuscarVarianteReporte(const QString& clave);

// The running number proposed for a kind: the highest SalNro of the kind + 1.
int ProponerNumeroServicio(Conexion& db, int salRre);
bool DocumentoServicioUsado(Conexion& db, int salRre, const QString& documento);
// "El Nº Doc. (…) ya fue registrado para servicios complementarios de laboratorio."
QString MensajeDocumentoServicio(const VarianteServicio& v, const QString& documento);

struct LineaServicio {
    int id = 0;              // PreId or DiaId
    QString codigo;
    QString nombre;
    QString cantidad;        // RelNro ("1" in a transfer)
    QString unitario;        // unit cost (the catalogue's for a tariff line)
    QString total;
    bool tarifa = false;     // the unit cost is the catalogue's (complementary services only)
};
// Every stored line of a saved document, also those whose service or diagnosis left
// today's lists; `prestaciones` receives whether they are services (else diagnoses).
// With a search, only the lines whose value in the chosen column ("Código", "Servicio",
// "Número de Servicios", "Costo Unitario": the unit cost the line shows) begins with the
// typed text; the number and the cost match the whole text while automatic search is off.
std::vector<LineaServicio> CargarLineasServicio(Conexion& db, int salId, bool traslado, int finId, int prgId,
                                                bool* prestaciones, const BusquedaLista* busqueda = nullptr);

// The patient of a saved transfer as the window shows it (the age stored with it).
struct PacienteTraslado {
    int id = 0;
    QString texto;           // "name, dd/mm/yyyy, 34a. 2m. 5d. (F)"
    int completo = 1;
    int anios = 0, meses = 0, dias = 0;
};
std::optional<PacienteTraslado> CargarPacienteTraslado(Conexion& db, int salId);

struct DocumentoServicio {
    QString clave;           // the window key: kind and mode
    int salId = 0;           // modification: the document
    QString documento;
    QString documentoAnterior;
    int finId = 0, prgId = 0;
    bool prestaciones = true;  // lines into TblRelSalPre (else TblRelSalDia)
    int repId = 0;
    int pacId = 0, anios = 0, meses = 0, dias = 0;  // transfers
    QDate fecha;
    QString observacion;
    std::vector<LineaServicio> lineas;
};
struct ResultadoServicio {
    ResultadoGuardado guardado;
    int salNro = 0;
};
ResultadoServicio GuardarServicio(Conexion& db, const DocumentoServicio& documento);

} // namespace pluva
