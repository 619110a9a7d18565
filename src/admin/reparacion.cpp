/*
 * Implements the about window's update list and colours, the session check and safety copy taken
 * before a repair, and the repair itself. RepararBaseDatos opens one transaction and runs the
 * steps in a fixed order. The steps are cost revaluation, lot expiry and state, overflow
 * recomputation, the id-0 placeholders and the outflow totals. Each step only reads and writes
 * through the caller's connection and returns a count or a list for the result. Each step gathers
 * the rows it will change from a closed query first and writes them afterwards.
 */
#include "admin/reparacion.h"

#include <QRegularExpression>
#include <QVariant>
#include <cmath>
#include <optional>
#include <utility>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "domain/lotes.h"
#include "schema/tablas.h"

namespace pluva {

namespace {

// A cost or value text that is a plain number ("," read as "."), and that number.
std::optional<double> NumeroDe(const QVariant& v) {
    // A null value is not a number. Text is trimmed and a decimal comma is read as a point, so "
    // 12,5 " gives 12.5. A text that does not parse, such as the overflow marks, gives nullopt,
    // and so does an infinite or NaN result.
    if (v.isNull()) return std::nullopt;
    QString t = v.toString().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

// A ledger (store or kit) whose overflowed cost and value can be recomputed.
struct LibroMayor {
    // These are column and table names spliced into the SQL text, not bound parameters.
    const char* tabla;
    const char* id;
    const char* costo;
    const char* valor;
    const char* saldo;
};

// There are two ledgers, one for the store and one for kits. Each has a cost that can be taken
// from its lot and a value that can be rebuilt as balance times cost.
constexpr LibroMayor kLibros[] = {
    {"TblMovimiento", "MovId", "MovCos", "MovVal", "MovSdo"},
    {"TblMovimientoBot", "MvbId", "MvbCos", "MvbVal", "MvbSdo"},
};

// The columns whose overflowed values have no source to be recomputed from.
struct ColumnaListada {
    const char* tabla;
    const char* id;
    const char* columna;
};

// Overflow marks in these columns are only reported as pending and are never rewritten.
constexpr ColumnaListada kListadas[] = {
    {"TblLotes", "LotId", "LotNro"},   {"TblLotes", "LotId", "LotCos"},   {"TblSalidas", "SalId", "SalTot"},
    {"TblSalidas", "SalId", "SalCos"}, {"TblSalidas", "SalId", "SalDoc"},
};

// A fixed "none" record: its table, id column, the values that must match, and the values
// written when they do not.
using ValoresColumnas = std::vector<std::pair<QString, QVariant>>;
// The test values decide whether the id-0 row is already correct, and the written values replace
// it when it is not. The two sets differ only for diagnoses and providers.
struct RegistroCero {
    QString tabla;
    QString id;
    ValoresColumnas prueba;
    ValoresColumnas escritos;
};

const std::vector<RegistroCero>& RegistrosCero() {
    // The list is built once, on first use, and kept for the life of the program.
    static const std::vector<RegistroCero> registros = [] {
        // The person catalogues share one shape: names "Sin", the catalogue's own word and
        // "Definido", with the active flag 1. The same values are tested and written.
        auto persona = [](const char* tabla, const char* prefijo, const char* apellido) {
            const QString p = QString::fromLatin1(prefijo);
            const ValoresColumnas valores = {{p + QStringLiteral("Nom"), QStringLiteral("Sin")},
                                             {p + QStringLiteral("Ape"), QString::fromLatin1(apellido)},
                                             {p + QStringLiteral("Apm"), QStringLiteral("Definido")},
                                             {p + QStringLiteral("Act"), 1}};
            return RegistroCero{QString::fromLatin1(tabla), p + QStringLiteral("Id"), valores, valores};
        };
        auto fijo = [](const char* tabla, const char* id, ValoresColumnas prueba, ValoresColumnas escritos) {
            return RegistroCero{QString::fromLatin1(tabla), QString::fromLatin1(id), std::move(prueba), std::move(escritos)};
        };
        std::vector<RegistroCero> r;
        r.push_back(persona("TblPacientes", "Pac", "Paciente"));
        r.push_back(persona("TblDispensadores", "Dsr", "Dispensador"));
        r.push_back(persona("TblPrescriptores", "Psr", "Prescriptor"));
        r.push_back(persona("TblRepresentantes", "Rep", "Representante"));
        // Unlike the other placeholders, the selection placeholder is kept inactive (SelAct 0).
        const ValoresColumnas seleccion = {{QStringLiteral("SelNom"), QStringLiteral("Sin")},
                                           {QStringLiteral("SelFof"), QStringLiteral("Suministro")},
                                           {QStringLiteral("SelCon"), QStringLiteral("Definido")},
                                           {QStringLiteral("SelAct"), 0}};
        r.push_back(fijo("TblSeleccion", "SelId", seleccion, seleccion));
        const ValoresColumnas prestacion = {{QStringLiteral("PreNom"), QStringLiteral("Sin Servicio")},
                                            {QStringLiteral("PreAct"), 1}};
        r.push_back(fijo("TblPrestacion", "PreId", prestacion, prestacion));
        // The diagnosis placeholder belongs to source 3 and no programme; its programme is
        // written but not tested.
        r.push_back(fijo("TblDiagnosticos", "DiaId",
                         {{QStringLiteral("DiaNom"), QStringLiteral("Sin Diagnóstico")},
                          {QStringLiteral("DiaAct"), 1},
                          {QStringLiteral("FinId"), 3}},
                         {{QStringLiteral("DiaNom"), QStringLiteral("Sin Diagnóstico")},
                          {QStringLiteral("FinId"), 3},
                          {QStringLiteral("PrgId"), 0},
                          {QStringLiteral("DiaAct"), 1}}));
        // ProTip 0 is written when the provider placeholder is restored, but it is not part of the
        // test.
        r.push_back(fijo("TblProveedores", "ProId",
                         {{QStringLiteral("ProNom"), QStringLiteral("Sin Proveedor")}, {QStringLiteral("ProAct"), 1}},
                         {{QStringLiteral("ProTip"), 0},
                          {QStringLiteral("ProNom"), QStringLiteral("Sin Proveedor")},
                          {QStringLiteral("ProAct"), 1}}));
        const ValoresColumnas receptor = {{QStringLiteral("RecNom"), QStringLiteral("Sin Receptor")},
                                          {QStringLiteral("RecAct"), 1}};
        r.push_back(fijo("TblReceptores", "RecId", receptor, receptor));
        return r;
    }();
    return registros;
}

// Turns the Latin-1 table and column names from the tables above into QString for the .arg()
// calls.
QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

// Two queries append into one vector, which puts the parameters row (ActId 6) first. If that row
// is missing, the list holds only the others.
std::vector<FilaActualizacion> ListarActualizaciones(Conexion& db) {
    std::vector<FilaActualizacion> filas;
    auto leer = [&](const QString& sql) {
        Consulta c = db.Consultar(sql, {kIdActualizacionParametros});
        while (c.Siguiente()) filas.push_back({static_cast<int>(c.Entero(0)), c.Texto(1), c.Texto(2), c.Texto(3)});
    };
    // ?1 is bound to kIdActualizacionParametros in both queries.
    leer(QStringLiteral("SELECT a.ActId, a.ActNom, a.ActFch, a.ActAct FROM TblActualizaciones AS a WHERE a.ActId = ?1"));
    leer(QStringLiteral("SELECT a.ActId, a.ActNom, a.ActFch, a.ActAct FROM TblActualizaciones AS a WHERE a.ActId <> ?1 "
                        "ORDER BY a.ActFch DESC, a.ActId ASC"));
    return filas;
}

std::vector<ColorVB> ColoresActualizaciones(const std::vector<FilaActualizacion>& filas, bool pendientes) {
    // Every row starts white.
    std::vector<ColorVB> colores(filas.size(), ColorBlanco);
    if (pendientes) {
        // The index starts one past the end, meaning the parameters row was not found. If several
        // rows carry that id, the last one is used.
        std::size_t parametros = filas.size();
        QDate fechaParametros;
        for (std::size_t i = 0; i < filas.size(); ++i)
            if (filas[i].id == kIdActualizacionParametros) {
                parametros = i;
                fechaParametros = IsoAFecha(filas[i].instalada);
            }
        // For example, if the parameters were installed on one day and some list on a later day,
        // the parameters row turns orange. Equal or earlier dates leave it white.
        if (parametros < filas.size())
            for (const FilaActualizacion& f : filas)
                if (IsoAFecha(f.instalada) > fechaParametros) colores[parametros] = ColorNaranja;
    }
    // This pass runs after the orange one, so a mismatch between required and installed dates
    // turns any row red. That includes the parameters row.
    for (std::size_t i = 0; i < filas.size(); ++i)
        if (IsoAFecha(filas[i].requerida) != IsoAFecha(filas[i].instalada)) colores[i] = ColorRojo;
    return colores;
}

// Returns a refusal for a read-only session or connection and nullopt when the repair may go
// ahead.
Veredicto VerificarSesionReparacion(const Conexion& db) {
    if (SesionSoloLectura || ModoGestionCerrada || db.SoloLectura())
        return Rechazo(QStringLiteral("Esta sesión solo puede consultar la información: la base de datos no se revisa "
                                      "ni se repara."));
    return std::nullopt;
}

QString RutaSeguridadReparacion(const QDateTime& momento, const QString& codigoEstablecimiento) {
    // The minute-precision timestamp goes first in the name, so repeated repairs sort by time. Two
    // repairs within the same minute give the same path.
    return RutaPrograma(QStringLiteral("Seguridad/") + momento.toString(QStringLiteral("yyyy-MM-dd_HH-mm")) +
                        QStringLiteral("_ES-") + CodigoEnNombre(codigoEstablecimiento) +
                        QStringLiteral("_AntesReparar.plv"));
}

ResultadoCopia GuardarSeguridadReparacion(const QString& base, const QString& seguridad, const AvisoCopia& aviso) {
    // The same checked copy as the one taken before an upgrade, under its own name.
    return GuardarSeguridadActualizacion(base, seguridad, aviso);
}

ResultadoReparacion RepararBaseDatos(Conexion& db) {
    ResultadoReparacion r;
    Transaccion t(db);
    // All six steps write inside t. If any of them throws, Confirmar is never reached and none of
    // their writes are kept.
    r.costos = ActualizarCostosValorizados(db);
    // The expiry dates are moved before ActualizarEstadoLotes sets each lot's active flag from its
    // balance.
    NormalizarVencimientoLotes(db);
    ActualizarEstadoLotes(db);
    r.pendientes = CorregirValoresDesbordados(db, &r.recalculados);
    r.registrosCero = VerificarRegistrosCero(db);
    r.totales = LimpiarTotalesSalidas(db);
    t.Confirmar();
    return r;
}

// Only supplies with at least one store-ledger row are joined. A supply whose lots give a null
// maximum is skipped.
int ActualizarCostosValorizados(Conexion& db) {
    // The highest cost (its leading number) among the lots that appear in each active
    // supply's store-ledger rows; the kit ledger is not consulted.
    Consulta c = db.Consultar(QStringLiteral(
        "SELECT s.SelId, s.SelCos, m.Cos "
        "FROM TblSeleccion AS s "
        "JOIN (SELECT l.SelId AS SelId, Max(Val(b.LotCos)) AS Cos "
        "      FROM (SELECT DISTINCT a.SelId AS SelId, a.LotId AS LotId FROM TblMovimiento AS a WHERE a.SelId > 0) AS l "
        "      JOIN TblLotes AS b ON b.LotId = l.LotId "
        "      GROUP BY l.SelId) AS m ON m.SelId = s.SelId "
        "WHERE s.SelAct = 1 AND s.SelId > 0"));
    std::vector<std::pair<int, double>> cambios;
    while (c.Siguiente()) {
        if (c.EsNulo(2)) continue;
        const double costo = c.Real(2);
        // The cost is changed only when it differs from the numeric value of the stored SelCos by
        // more than 1e-9. Because of that margin, a supply already at its maximum is not counted.
        if (std::abs(costo - Val(c.Texto(1))) > 1e-9) cambios.push_back({c.Entero(0), costo});
    }
    // The updates run after the query has been read to the end. The return value counts only the
    // supplies actually changed.
    for (const auto& [selId, costo] : cambios)
        db.Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCos = ?1 WHERE SelId = ?2"), {FormatoDecimal(costo), selId});
    return static_cast<int>(cambios.size());
}

std::vector<ValorDesbordado> CorregirValoresDesbordados(Conexion& db, int* recalculados) {
    std::vector<ValorDesbordado> pendientes;
    int hechos = 0;
    // The listed columns are only located here. Each marked row is reported by table, id and
    // column, in id order.
    for (const ColumnaListada& l : kListadas) {
        Consulta c = db.Consultar(QStringLiteral("SELECT a.%1 FROM %2 AS a WHERE a.%3 = ?1 ORDER BY a.%1")
                                      .arg(L(l.id), L(l.tabla), L(l.columna)),
                                  {kValorDesbordado});
        while (c.Siguiente()) pendientes.push_back({L(l.tabla), c.Entero(0), L(l.columna)});
    }
    for (const LibroMayor& m : kLibros) {
        struct Fila {
            qint64 id;
            QVariant costo, valor, saldo, costoLote;
        };
        std::vector<Fila> filas;
        {
            Consulta c = db.Consultar(QStringLiteral("SELECT a.%1, a.%2, a.%3, a.%4, b.LotCos FROM %5 AS a "
                                                     "LEFT JOIN TblLotes AS b ON b.LotId = a.LotId "
                                                     "WHERE a.%2 = ?1 OR a.%3 = ?1 ORDER BY a.%1")
                                          .arg(L(m.id), L(m.costo), L(m.valor), L(m.saldo), L(m.tabla)),
                                      {kValorDesbordado});
            while (c.Siguiente()) filas.push_back({c.Entero(0), c.Valor(1), c.Valor(2), c.Valor(3), c.Valor(4)});
        }
        for (Fila& f : filas) {
            // The cost is taken from the lot's LotCos as written, trimmed and with the comma
            // turned into a point, and only when it parses as a number. A missing lot, whose LEFT
            // JOIN gives null, or a non-numeric lot cost leaves the mark in place and adds it to
            // the pending list.
            if (f.costo.toString() == kValorDesbordado) {
                if (NumeroDe(f.costoLote)) {
                    QString costo = f.costoLote.toString().trimmed();
                    costo.replace(QLatin1Char(','), QLatin1Char('.'));
                    db.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2").arg(L(m.tabla), L(m.costo), L(m.id)),
                                {costo, f.id});
                    // The in-memory cost is updated so that the value check below sees the
                    // recovered cost, not the mark.
                    f.costo = costo;
                    ++hechos;
                } else {
                    pendientes.push_back({L(m.tabla), f.id, L(m.costo)});
                }
            }
            // The value is rebuilt as balance times cost. For example, a balance of 4 and a cost
            // of "2,5" give 10. If the cost is still marked or the balance is not a number,
            // NumeroDe fails and the value is listed as pending.
            if (f.valor.toString() == kValorDesbordado) {
                const auto costo = NumeroDe(f.costo);
                const auto saldo = NumeroDe(f.saldo);
                if (costo && saldo) {
                    db.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2").arg(L(m.tabla), L(m.valor), L(m.id)),
                                {NumeroATexto(*saldo * *costo), f.id});
                    ++hechos;
                } else {
                    pendientes.push_back({L(m.tabla), f.id, L(m.valor)});
                }
            }
        }
    }
    // The count is written only when a pointer was given. It covers both costs and values.
    if (recalculados) *recalculados = hechos;
    return pendientes;
}

int VerificarRegistrosCero(Conexion& db) {
    int escritos = 0;
    for (const RegistroCero& r : RegistrosCero()) {
        // Texts compared as texts, numbers as numbers.
        QStringList condiciones{QStringLiteral("a.%1 = 0").arg(r.id)};
        QVariantList valores;
        for (const auto& [columna, valor] : r.prueba) {
            valores << valor;
            condiciones << (valor.typeId() == QMetaType::QString
                                ? QStringLiteral("CAST(a.%1 AS TEXT) = ?%2")
                                : QStringLiteral("CAST(a.%1 AS REAL) = ?%2"))
                               .arg(columna)
                               .arg(valores.size());
        }
        const QString& tabla = r.tabla;
        // If a row with id 0 already has every test value, it is left as it is and not counted.
        if (db.Escalar(QStringLiteral("SELECT 1 FROM %1 AS a WHERE %2 LIMIT 1").arg(tabla, condiciones.join(QStringLiteral(" AND "))), valores)
                .isValid())
            continue;
        // The count includes both a rewritten row and a newly made one.
        ++escritos;
        // If a row with id 0 exists but differs, only the columns in the written set are replaced.
        // Its other columns keep what they held.
        if (db.Escalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = 0 LIMIT 1").arg(tabla, r.id)).isValid()) {
            QStringList asignaciones;
            QVariantList nuevos;
            for (const auto& [columna, valor] : r.escritos) {
                nuevos << valor;
                asignaciones << QStringLiteral("%1 = ?%2").arg(columna).arg(nuevos.size());
            }
            db.Ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = 0").arg(tabla, asignaciones.join(QStringLiteral(", ")), r.id), nuevos);
            continue;
        }
        // No row with id 0 at all: the pickers and documents rely on it, so it is made again
        // with its placeholder values and "0" in the other texts, as a new database has it.
        std::vector<std::pair<QString, QVariant>> fila{{r.id, 0}};
        // Column names are matched without regard to case, both here and against the id column, so
        // the schema's spelling does not add a placeholder column a second time.
        auto escrito = [&](const QString& columna) {
            for (const auto& [c, v] : r.escritos)
                if (columna.compare(c, Qt::CaseInsensitive) == 0) return true;
            return false;
        };
        for (const auto& [c, v] : r.escritos) fila.push_back({c, v});
        if (const TablaEsquema* esquema = BuscarTablaEsquema(tabla)) {
            // Only integer columns get 0 and only text or cost columns get "0". Columns of any
            // other type are left out of the insert. If the table is not in the schema, only the
            // id and the written values are inserted.
            for (const ColumnaEsquema& c : esquema->columnas) {
                if (c.nombre.compare(r.id, Qt::CaseInsensitive) == 0 || escrito(c.nombre)) continue;
                if (c.tipo == TipoColumna::Entero) fila.push_back({c.nombre, 0});
                else if (c.tipo == TipoColumna::Texto || c.tipo == TipoColumna::Costo) fila.push_back({c.nombre, QStringLiteral("0")});
            }
        }
        db.Insertar(tabla, fila);
    }
    return escritos;
}

// Blanks are always removed. A text that has no comma once blanks are removed is returned as it
// now stands.
QString LimpiarTotal(const QString& total) {
    QString t = total;
    t.remove(QLatin1Char(' '));
    if (!t.contains(QLatin1Char(','))) return t;
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+,\\d+$"));
    static const QRegularExpression miles(QStringLiteral("^-?\\d{1,3}(,\\d{3})+(\\.\\d*)?$"));
    // Here are some examples. "1 250,5" becomes "1250,5": the decimal pattern matches and the
    // thousands pattern does not, because it needs three digits after the comma, so the result is
    // "1250.5". "1,250" matches both patterns, so the comma is dropped, giving "1250". "1,250.50"
    // fails the decimal pattern and also becomes "1250.50".
    if (decimal.match(t).hasMatch() && !miles.match(t).hasMatch()) return t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.remove(QLatin1Char(','));
}

int LimpiarTotalesSalidas(Conexion& db) {
    std::vector<std::pair<qint64, QString>> cambios;
    {
        // The LIKE patterns only pick candidate rows. A row is written only when LimpiarTotal
        // actually changes its text.
        Consulta c = db.Consultar(QStringLiteral("SELECT a.SalId, a.SalTot FROM TblSalidas AS a "
                                                 "WHERE a.SalTot LIKE '% %' OR a.SalTot LIKE '%,%'"));
        while (c.Siguiente()) {
            const QString antes = c.Texto(1);
            const QString limpio = LimpiarTotal(antes);
            if (limpio != antes) cambios.push_back({c.Entero(0), limpio});
        }
    }
    for (const auto& [salId, total] : cambios)
        db.Ejecutar(QStringLiteral("UPDATE TblSalidas SET SalTot = ?1 WHERE SalId = ?2"), {total, salId});
    // Returns how many totals were rewritten, not how many rows were read.
    return static_cast<int>(cambios.size());
}

} // namespace pluva
