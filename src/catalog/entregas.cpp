/*
 * Hands the row chosen in a picker back to the window that opened it. Each function casts the
 * caller to one receiver interface. It then uses the window key, and for some keys an auxiliary
 * mode, to choose which cells of the row go into the chosen-item struct, and calls the receiver's
 * load method once. Parties share one path: it first settles a delivery form for the party type
 * and key, then the per-type receiver. An unknown key, or a caller lacking the interface, returns
 * false and loads nothing.
 */
#include "catalog/entregas.h"

#include <QObject>

#include "catalog/lista_diagnosticos.h"
#include "catalog/selectores.h"
#include "core/fechas.h"
#include "ui/receptores.h"

namespace pluva {

namespace {

// A missing column reads as an empty string and text that is not a number as 0; " 42 " gives 42.
int Entero(const QStringList& fila, int i) { return fila.value(i).trimmed().toInt(); }

template <typename R>
R* Como(QObject* llamador) {
    // A null caller, or one that does not implement R, gives nullptr, which each caller below
    // turns into a false return.
    return llamador ? dynamic_cast<R*>(llamador) : nullptr;
}

} // namespace

QString TextoCorto(const QStringList& f) { return f.value(1) + QLatin1Char(' ') + f.value(2); }

QString TextoLargo(const QStringList& f) { return TextoCorto(f) + QStringLiteral(", ") + f.value(3); }

bool EntregarSuministro(QObject* llamador, const QString& v, const QString& modoAuxiliar, const QStringList& f) {
    auto* r = Como<ReceptorSuministro>(llamador);
    if (!r) return false;
    SuministroElegido s;
    s.modo = v;
    s.id = Entero(f, 0);
    s.codigo = f.value(1);
    // Columns 2 to 4 are joined; cells "X", "Tab", "5 mg" give "X, Tab, 5 mg".
    s.descripcion = f.value(2) + QStringLiteral(", ") + f.value(3) + QStringLiteral(", ") + f.value(4);
    s.costo = f.value(5);
    // Keys in this list keep every field filled above unchanged.
    if (ClaveEntre(v, {"AlmEnt", "AlmPos", "AlmNeg", "DisDesNeg", "DisDsv", "DisDsf", "DisDesFra", "UsoRrs", "UsoRrp",
                       "UsoRrv", "DisDesRrs", "DisDesRrp", "DisDesRrv"})) {
        // id, code, description, cost
    } else if (v == QLatin1String("AlmIni")) {
        // The same fields as the list above, but without the cost.
        s.costo.clear();
    } else if (ClaveEntre(v, {"BexRepKar", "DisRepKar"})) {
        // The kardex keys take name, form and concentration as separate fields instead of the
        // joined description.
        s.descripcion.clear();
        s.nombre = f.value(2);
        s.forma = f.value(3);
        s.concentracion = f.value(4);
    } else if (v == QLatin1String("AdmHerCon") && modoAuxiliar == QLatin1String("Original")) {
        // The receiver sees the auxiliary mode ("Original") in modo, not the window key.
        s.modo = modoAuxiliar;
    } else if (v == QLatin1String("AdmHerCon") && modoAuxiliar == QLatin1String("Nuevo")) {
        s.modo = modoAuxiliar;
        s.costo.clear();
    } else if (v == QLatin1String("AdmModSum")) {
        // Only the key and id survive; every other field is reset to empty.
        s = SuministroElegido{v, Entero(f, 0), {}, {}, {}, {}, {}, {}};
    } else {
        // This also covers AdmHerCon with any auxiliary mode other than the two above.
        return false;
    }
    r->CargarSuministro(s);
    return true;
}

bool EntregarPrestacion(QObject* llamador, const QString& v, const QStringList& f) {
    auto* r = Como<ReceptorPrestacion>(llamador);
    if (!r) return false;
    // Cells 0 to 3 give id, code, name and cost; the first key list drops the cost, the second
    // keeps all four, and any other key returns false.
    PrestacionElegida p{v, Entero(f, 0), f.value(1), f.value(2), f.value(3)};
    if (ClaveEntre(v, {"UsoRrs", "DisDesRrs", "UsoRrp", "DisDesRrp", "AdmModRre"}))
        p.costo.clear();  // id, code, name
    else if (!ClaveEntre(v, {"UsoPreLab", "UsoPreIma", "UsoPreSer", "UsoPrePro", "AdmModPreLab", "AdmModPreIma",
                             "AdmModPreSer", "AdmModPrePro", "UsoPreTra", "AdmModPreTra"}))
        return false;
    r->CargarPrestacion(p);
    return true;
}

namespace {

// The keys under which a party picker hands back, and how: the display text taken, or the
// id alone for the record-modification window.
enum class FormaEntrega { Ninguna, Corta, Larga, SoloId };

FormaEntrega FormaParte(TipoParte tipo, const QString& v) {
    // The prescription and receipt keys, which every person type except Representante, Receptor
    // and Proveedor answers in the short form.
    const bool receta = ClaveEntre(v, {"UsoRrs", "UsoRrp", "UsoRrv", "DisDesRrs", "DisDesRrp", "DisDesRrv", "AdmModRre"});
    switch (tipo) {
    case TipoParte::Prescriptor:
        if (receta) return FormaEntrega::Corta;
        if (v == QLatin1String("AdmModPsr")) return FormaEntrega::SoloId;
        break;
    case TipoParte::Dispensador:
        if (receta) return FormaEntrega::Corta;
        if (v == QLatin1String("AdmHerSal")) return FormaEntrega::Larga;
        if (v == QLatin1String("AdmModDsr")) return FormaEntrega::SoloId;
        break;
    case TipoParte::Representante:
        if (ClaveEntre(v, {"AlmEnt", "AlmPos", "AlmNeg", "DisDesNeg", "DisDsv", "DisDsf", "DisDesFra", "AdmHerSal"}))
            return FormaEntrega::Larga;
        if (ClaveEntre(v, {"UsoPreLab", "UsoPreIma", "UsoPreSer", "UsoPrePro", "AdmModPreLab", "AdmModPreIma",
                           "AdmModPreSer", "AdmModPrePro", "UsoPreTra", "AdmModPreTra"}))
            return FormaEntrega::Corta;
        if (v == QLatin1String("AdmModRep")) return FormaEntrega::SoloId;
        break;
    case TipoParte::Receptor:
        if (ClaveEntre(v, {"AlmNeg", "DisDesNeg"})) return FormaEntrega::Corta;
        if (v == QLatin1String("AdmModRec")) return FormaEntrega::SoloId;
        break;
    case TipoParte::Proveedor:
        if (ClaveEntre(v, {"AlmEnt", "AlmPos"})) return FormaEntrega::Corta;
        if (v == QLatin1String("AdmModPro")) return FormaEntrega::SoloId;
        break;
    }
    // Reached by every key not listed under its type, which makes EntregarParte return false
    // before reading the row.
    return FormaEntrega::Ninguna;
}

// A pointer to member lets one helper serve the five party receivers, each with its own interface
// and load method.
template <typename R>
bool Entregar(QObject* llamador, void (R::*metodo)(const ParteElegida&), const ParteElegida& p) {
    auto* r = Como<R>(llamador);
    if (!r) return false;
    (r->*metodo)(p);
    return true;
}

} // namespace

bool EntregarParte(QObject* llamador, TipoParte tipo, const QString& v, const QStringList& f) {
    const FormaEntrega forma = FormaParte(tipo, v);
    if (forma == FormaEntrega::Ninguna) return false;
    // SoloId hands back only the key and the id; the text and the completeness flag stay empty and
    // 0.
    ParteElegida p{v, Entero(f, 0), {}, 0};
    if (forma != FormaEntrega::SoloId) {
        // Column 5 holds the party's completeness value.
        p.completo = Entero(f, 5);
        // Receivers and providers are named by their name alone.
        const bool entidad = tipo == TipoParte::Receptor || tipo == TipoParte::Proveedor;
        // For cells "7","N","S1","S2","D","1": receiver or provider gives "N"; the short form
        // gives "N S1"; a dispenser in the long form gives "N S1, S2, D"; other long forms give "N
        // S1, S2".
        p.texto = entidad                       ? f.value(1)
                  : forma == FormaEntrega::Corta ? TextoCorto(f)
                  : tipo == TipoParte::Dispensador ? TextoLargo(f) + QStringLiteral(", ") + f.value(4)
                                                   : TextoLargo(f);
    }
    switch (tipo) {
    case TipoParte::Prescriptor: return Entregar(llamador, &ReceptorPrescriptor::CargarPrescriptor, p);
    case TipoParte::Dispensador: return Entregar(llamador, &ReceptorDispensador::CargarDispensador, p);
    case TipoParte::Representante: return Entregar(llamador, &ReceptorRepresentante::CargarRepresentante, p);
    case TipoParte::Receptor: return Entregar(llamador, &ReceptorReceptor::CargarReceptor, p);
    case TipoParte::Proveedor: return Entregar(llamador, &ReceptorProveedor::CargarProveedor, p);
    }
    // Reached only for a TipoParte value outside the five cases.
    return false;
}

bool EntregarPaciente(QObject* llamador, const QString& v, const QString& modoAuxiliar, const QStringList& f) {
    auto* r = Como<ReceptorPaciente>(llamador);
    if (!r) return false;
    PacienteElegido p;
    p.modo = v;
    p.id = Entero(f, 0);
    // Prescription, receipt and transfer keys take the short text, sex from column 6, the birth
    // date parsed from column 7 and the completeness from column 8.
    if (ClaveEntre(v, {"UsoRrs", "UsoRrp", "UsoRrv", "DisDesRrs", "DisDesRrp", "DisDesRrv", "AdmModRre",
                       "UsoPreTra", "AdmModPreTra"})) {
        p.texto = TextoCorto(f);
        p.sexo = f.value(6);
        p.nacimiento = TextoAFecha(f.value(7));
        p.completo = Entero(f, 8);
        // Transfer keys also carry the affiliation code and the other register code.
        if (ClaveEntre(v, {"UsoPreTra", "AdmModPreTra"})) {
            p.codigoAfiliacion = f.value(4);
            p.codigoOtroRegistro = f.value(5);
        }
    } else if (v == QLatin1String("AdmHerCon") &&
               (modoAuxiliar == QLatin1String("Original") || modoAuxiliar == QLatin1String("Duplicado"))) {
        // The data-correction window receives its auxiliary mode in modo, with the long text
        // followed by columns 6 and 7.
        p.modo = modoAuxiliar;
        p.texto = TextoLargo(f) + QStringLiteral(", ") + f.value(6) + QStringLiteral(", ") + f.value(7);
    } else if (v != QLatin1String("AdmModPac")) {
        return false;
    }
    r->CargarPaciente(p);
    return true;
}

bool EntregarDiagnostico(QObject* llamador, const QString& v, const QStringList& f) {
    const int id = Entero(f, 0);
    // The diagnosis-modification window has its own receiver and gets the id alone; every other
    // key must be a document window and goes to the service receiver.
    if (v == QLatin1String("AdmModDia")) {
        auto* r = Como<ReceptorDiagnostico>(llamador);
        if (!r) return false;
        r->CargarDiagnostico(PrestacionElegida{v, id, {}, {}, {}});
        return true;
    }
    if (!VentanaDiagnosticoDocumento(v)) return false;
    auto* r = Como<ReceptorPrestacion>(llamador);
    if (!r) return false;
    // Column 3 of the diagnosis list holds the source and programme text, so the cost is taken
    // from column 4.
    PrestacionElegida p{v, id, f.value(1), f.value(2), f.value(4)};
    // The prescription/receipt windows take id, code and name; the service windows the cost too.
    if (ClaveEntre(v, {"UsoRrp", "UsoRrv", "DisDesRrp", "DisDesRrv", "AdmModRre"})) p.costo.clear();
    r->CargarPrestacion(p);
    return true;
}

} // namespace pluva
