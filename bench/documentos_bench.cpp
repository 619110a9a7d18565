// Timings of the drill-down list and the R/R list on the large synthetic facility (about
// 2,000 supplies, 1,000,000 ledger rows over five years, with the headers, patients and
// attentions of the ledger's documents): the kinds of one supply in one month (entries,
// outputs, positive and negative adjustments) and its lots with their balances, the R/R
// list as it opens and a search in it, each beside bare SQL that reads the same rows.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "documents/documentos_referencia.h"
#include "documents/recetarios_lista.h"
#include "instalacion.h"
#include "support/generador.h"
#include "support/generador_documentos.h"

namespace {

using namespace pluva;

// Holds the facility every list benchmark in this file reads: the generated database in a scratch
// folder, the options it was generated with (their supply count bounds the random draws), and the
// open period's year.
struct Documentos {
    QTemporaryDir carpeta;
    // Declared after `carpeta`, so it is destroyed first and the connection closes before the
    // scratch folder and its files are removed.
    std::unique_ptr<Conexion> db;
    prueba::OpcionesGenerador opciones;
    int anio = 0;

    Documentos() {
        // The facility is generated with the default `opciones`, and the ledger's documents are
        // then added on the same connection; the counts are printed to stderr, outside any timing.
        db = banco::GenerarEstablecimientoPropio(carpeta, opciones, "las listas de documentos");
        const auto r = prueba::GenerarDocumentos(*db);
        std::fprintf(stderr, "Documentos: %d entradas, %d salidas, %d ajustes negativos\n", r.entradas, r.salidas, r.negativos);
        // Copied from GestionActual only after both generators have run. Referencia uses it as the
        // period whose June is listed.
        anio = GestionActual;
    }
    // Draws a supply id from 1 to opciones.suministros inclusive; with 2,000 supplies, ids 1 to
    // 2,000.
    int Suministro(std::mt19937& azar) const { return std::uniform_int_distribution<int>(1, opciones.suministros)(azar); }
};

// Built on the first call only, and shared by every benchmark here. The first benchmark to run
// pays for the generation, before its timed loop starts.
Documentos& Base() {
    static Documentos d;
    return d;
}

// Rows of a statement on the raw handle (the bare SQL a list is compared with).
qint64 Filas(banco::Sentencia& s) {
    // Counts the rows the bare statement yields, so it can be compared with the size of the
    // routine's list.
    qint64 n = 0;
    while (s.Paso()) ++n;
    // Reset after the last step so the next iteration can bind new values and step the statement
    // again from its first row.
    s.Reiniciar();
    return n;
}

// One kind of the drill-down list for a random supply in June of the open period, beside
// the same rows read by bare SQL (header, ledger, movement type, party, source, programme).
void Referencia(benchmark::State& estado, ListaReferencia lista, const char* sql) {
    // Every kind shares the one generated facility; only the statement and the kind differ.
    auto& b = Base();
    // Each kind gets its own fixed seed, so each kind draws the same sequence of supplies on every
    // run.
    std::mt19937 azar(static_cast<unsigned>(lista) * 101u);
    // Prepared once, on the raw handle of the connection the routine uses.
    banco::Sentencia bare(b.db->Nativo(), sql);
    // ISO text bounds for a half-open month, from June 1 (inclusive) to July 1 (exclusive),
    // matching `MovFch >= ?2 AND MovFch < ?3`.
    const QByteArray desde = QDate(b.anio, 6, 1).toString(Qt::ISODate).toLatin1();
    const QByteArray hasta = QDate(b.anio, 7, 1).toString(Qt::ISODate).toLatin1();
    // The request is fixed apart from its supply id, which the input lambda sets in each
    // iteration.
    PeticionReferencia p;
    p.lista = lista;
    p.mes = 6;
    p.gestion = b.anio;
    // The first lambda draws the supply that both of the others read through `p.id`. The second
    // returns how many rows the routine listed, and the third returns how many rows the bare
    // statement gave.
    banco::Par(
        estado, [&] { p.id = b.Suministro(azar); },
        [&] { return static_cast<qint64>(ListarDocumentosReferencia(*b.db, p, {}).size()); },
        [&] {
            // The supply is rebound in every iteration because the input lambda has just changed
            // it.
            bare.Entero(1, p.id);
            // The lots-with-balance statement has only ?1, because it has no month bounds. Every
            // other kind also takes the two dates.
            if (lista != ListaReferencia::LotesFechasSaldo) bare.Texto(2, desde.constData()).Texto(3, hasta.constData());
            return Filas(bare);
        });
}

void BM_ReferenciaEntradasMes(benchmark::State& estado) {
    // Only entry rows (MovEnt > 0) of the supply, each joined to its voucher, its supplier, its
    // movement type, and its source and programme abbreviations.
    Referencia(estado, ListaReferencia::EntradasPorSuministroMes,
               "SELECT '', a.EntId, a.EntDoc, b.MovEnt, c.MvsTip || ' (' || e.FinSgs || ' ' || f.PrgSgs || ')', d.ProNom, b.MovFch "
               "FROM TblEntradas a, TblMovimiento b, TblMovimientos c, TblProveedores d, TblFinanciamiento e, TblProgramas f "
               "WHERE a.EntId = b.EntId AND a.ProId = d.ProId AND b.MovEnt > 0 AND b.MvsId = c.MvsId AND b.FinId = e.FinId "
               "AND b.PrgId = f.PrgId AND b.SelId = ?1 AND b.MovFch >= ?2 AND b.MovFch < ?3 ORDER BY b.MovFch, b.MovId");
}

void BM_ReferenciaRecetariosMes(benchmark::State& estado) {
    // Output rows (MovSal > 0), each with the patient's full name built from three columns and
    // with SalId appended as a last column.
    Referencia(estado, ListaReferencia::RecetariosPorSuministroMes,
               "SELECT '', a.SalNro, a.SalDoc, b.MovSal, c.MvsTip || ' (' || e.FinSgs || ' ' || f.PrgSgs || ')', "
               "d.PacNom || ' ' || d.PacApe || ' ' || d.PacApm, b.MovFch, a.SalId "
               "FROM TblSalidas a, TblMovimiento b, TblMovimientos c, TblPacientes d, TblFinanciamiento e, TblProgramas f "
               "WHERE a.SalId = b.SalId AND a.PacId = d.PacId AND b.MovSal > 0 AND b.MvsId = c.MvsId AND b.FinId = e.FinId "
               "AND b.PrgId = f.PrgId AND b.SelId = ?1 AND b.MovFch >= ?2 AND b.MovFch < ?3 ORDER BY b.MovFch, b.MovId");
}

void BM_ReferenciaPositivosMes(benchmark::State& estado) {
    // Positive adjustments (MovPos > 0), with the supplier's name.
    Referencia(estado, ListaReferencia::PositivosPorSuministroMes,
               "SELECT '', a.PosId, a.PosDoc, b.MovPos, c.MvsTip || ' (' || e.FinSgs || ' ' || f.PrgSgs || ')', d.ProNom, b.MovFch "
               "FROM TblPositivos a, TblMovimiento b, TblMovimientos c, TblProveedores d, TblFinanciamiento e, TblProgramas f "
               "WHERE a.PosId = b.PosId AND a.ProId = d.ProId AND b.MovPos > 0 AND b.MvsId = c.MvsId AND b.FinId = e.FinId "
               "AND b.PrgId = f.PrgId AND b.SelId = ?1 AND b.MovFch >= ?2 AND b.MovFch < ?3 ORDER BY b.MovFch, b.MovId");
}

void BM_ReferenciaNegativosMes(benchmark::State& estado) {
    // Negative adjustments (MovNeg > 0), with the receiver's name taken from TblReceptores.
    Referencia(estado, ListaReferencia::NegativosPorSuministroMes,
               "SELECT '', a.NegId, a.NegId, b.MovNeg, c.MvsTip || ' (' || e.FinSgs || ' ' || f.PrgSgs || ')', d.RecNom, b.MovFch "
               "FROM TblNegativos a, TblMovimiento b, TblMovimientos c, TblReceptores d, TblFinanciamiento e, TblProgramas f "
               "WHERE a.NegId = b.NegId AND a.RecId = d.RecId AND b.MovNeg > 0 AND b.MvsId = c.MvsId AND b.FinId = e.FinId "
               "AND b.PrgId = f.PrgId AND b.SelId = ?1 AND b.MovFch >= ?2 AND b.MovFch < ?3 ORDER BY b.MovFch, b.MovId");
}

void BM_ReferenciaLotesSaldo(benchmark::State& estado) {
    // One row per lot of the supply, with its balance summed over the whole ledger. Only active
    // supplies and active lots are included, ordered by name, form, concentration and expiry.
    Referencia(estado, ListaReferencia::LotesFechasSaldo,
               "SELECT b.SelCod, b.SelNom || ', ' || b.SelFof || ', ' || b.SelCon, c.LotNro, c.LotVto, "
               "SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg) FROM TblMovimiento a, TblSeleccion b, TblLotes c "
               "WHERE a.SelId = b.SelId AND a.LotId = c.LotId AND a.SelId = ?1 AND b.SelAct = 1 AND c.LotAct = 1 "
               "GROUP BY b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto ORDER BY b.SelNom, b.SelFof, b.SelCon, c.LotVto");
}

// The R/R list as it opens (the 50 newest of the store's), and searched by a patient's name.
void BM_ListaRecetariosAbrir(benchmark::State& estado) {
    // The UsoRepRre list type serves all four R/R benchmarks.
    auto& b = Base();
    // The bare statement keeps only SalTip 1 and SalId > 0, and takes the 50 highest SalId values.
    const TipoListaRecetarios* tipo = BuscarListaRecetarios(QStringLiteral("UsoRepRre"));
    banco::Sentencia bare(b.db->Nativo(),
                          "SELECT a.SalId, a.SalNro, a.SalDoc, b.FinNom, c.PrgSgs, d.PacNom || ' ' || d.PacApe || ' (' || "
                          "d.PacOtr || ')', a.SalFch, a.SalAte, a.SalAlt, a.FinId, a.PrgId, a.SalRre, a.ObsId "
                          "FROM TblSalidas a, TblFinanciamiento b, TblProgramas c, TblPacientes d WHERE a.FinId = b.FinId "
                          "AND a.PrgId = c.PrgId AND a.PacId = d.PacId AND a.SalId > 0 AND a.SalTip BETWEEN 1 AND 1 "
                          "ORDER BY a.SalId DESC LIMIT 50");
    // The input lambda is empty, so every iteration opens the same first page.
    banco::Par(
        estado, [] {}, [&] { return static_cast<qint64>(ListarRecetarios(*b.db, tipo, {}).size()); },
        [&] { return Filas(bare); });
}

void BM_ListaRecetariosBuscarPaciente(benchmark::State& estado) {
    auto& b = Base();
    const TipoListaRecetarios* tipo = BuscarListaRecetarios(QStringLiteral("UsoRepRre"));
    // A fixed seed, so the same sequence of patients is searched on each run.
    std::mt19937 azar(7);
    banco::Sentencia bare(b.db->Nativo(),
                          "SELECT a.SalId, a.SalNro, a.SalDoc, b.FinNom, c.PrgSgs, d.PacNom || ' ' || d.PacApe || ' (' || "
                          "d.PacOtr || ')', a.SalFch, a.SalAte, a.SalAlt, a.FinId, a.PrgId, a.SalRre, a.ObsId "
                          "FROM TblSalidas a, TblFinanciamiento b, TblProgramas c, TblPacientes d WHERE a.FinId = b.FinId "
                          "AND a.PrgId = c.PrgId AND a.PacId = d.PacId AND a.SalId > 0 AND a.SalTip BETWEEN 1 AND 1 "
                          "AND d.PacNom LIKE ?1 AND d.PacApe LIKE ?2 ORDER BY a.SalId DESC LIMIT 50");
    // A two-field search on the Paciente column. texto1 and texto2 are set in each iteration.
    BusquedaLista busqueda;
    busqueda.activa = true;
    busqueda.columna = QStringLiteral("Paciente");
    QByteArray nombre, apellido;
    banco::Par(
        estado,
        [&] {
            // The surname number is n % 300, so the two numbers differ from 300 upward. For
            // example, n = 412 searches NOMBRE412 with APELLIDO112.
            const int n = std::uniform_int_distribution<int>(0, 499)(azar);
            busqueda.texto1 = QStringLiteral("NOMBRE%1").arg(n);
            busqueda.texto2 = QStringLiteral("APELLIDO%1").arg(n % 300);
            // '%' makes each LIKE a prefix match: NOMBRE412% matches NOMBRE412 and any longer name
            // that begins with it. The patterns live outside the lambdas, so the bare lambda binds
            // what the input lambda built.
            nombre = (busqueda.texto1 + QLatin1Char('%')).toLatin1();
            apellido = (busqueda.texto2 + QLatin1Char('%')).toLatin1();
        },
        [&] { return static_cast<qint64>(ListarRecetarios(*b.db, tipo, busqueda).size()); },
        [&] {
            // Binds the first name and the surname patterns to ?1 and ?2.
            bare.Texto(1, nombre.constData()).Texto(2, apellido.constData());
            return Filas(bare);
        });
}

// A search of the R/R list that names many patients (a short prefix of the first name and
// of the surname: the list walks from the newest R/R) and one by the other registry's code
// of one patient (the list starts from that patient's R/R), each beside the plain join.
void BuscarRecetarios(benchmark::State& estado, const char* columna, const char* condicion,
                      const std::function<void(BusquedaLista&, QByteArray&, QByteArray&)>& elegir) {
    auto& b = Base();
    const TipoListaRecetarios* tipo = BuscarListaRecetarios(QStringLiteral("UsoRepRre"));
    // The statement text is the common join, then the caller's condition, then the newest-50
    // ordering. The temporary QByteArray lasts until the constructor has returned.
    banco::Sentencia bare(b.db->Nativo(),
                          (QByteArrayLiteral("SELECT a.SalId, a.SalNro, a.SalDoc, b.FinNom, c.PrgSgs, d.PacNom || ' ' || "
                                             "d.PacApe || ' (' || d.PacOtr || ')', a.SalFch, a.SalAte, a.SalAlt, a.FinId, "
                                             "a.PrgId, a.SalRre, a.ObsId FROM TblSalidas a, TblFinanciamiento b, "
                                             "TblProgramas c, TblPacientes d WHERE a.FinId = b.FinId AND a.PrgId = c.PrgId "
                                             "AND a.PacId = d.PacId AND a.SalId > 0 AND a.SalTip BETWEEN 1 AND 1 AND ") +
                           condicion + " ORDER BY a.SalId DESC LIMIT 50")
                              .constData());
    BusquedaLista busqueda;
    busqueda.activa = true;
    // Read as UTF-8 because a column name such as "Código (Otro Registro)" is not plain ASCII.
    busqueda.columna = QString::fromUtf8(columna);
    // The bare statement's parameters, filled by `elegir` together with the search.
    QByteArray uno, dos;
    // `elegir` sets both the search given to the routine and the patterns bound to the bare
    // statement, so both sides look for the same text.
    banco::Par(
        estado, [&] { elegir(busqueda, uno, dos); },
        [&] { return static_cast<qint64>(ListarRecetarios(*b.db, tipo, busqueda).size()); },
        [&] {
            bare.Texto(1, uno.constData());
            // An empty second pattern means the condition has only ?1, as in the other registry's
            // search.
            if (!dos.isEmpty()) bare.Texto(2, dos.constData());
            return Filas(bare);
        });
}

void BM_ListaRecetariosBuscarPacienteAmplia(benchmark::State& estado) {
    std::mt19937 azar(11);
    BuscarRecetarios(estado, "Paciente", "d.PacNom LIKE ?1 AND d.PacApe LIKE ?2",
                     [&azar](BusquedaLista& b, QByteArray& uno, QByteArray& dos) {
                         // Only four short prefixes. NOMBRE1% matches NOMBRE1, NOMBRE10 to
                         // NOMBRE19, NOMBRE100 to NOMBRE199 and so on, so each search names many
                         // patients.
                         const int n = std::uniform_int_distribution<int>(1, 4)(azar);
                         b.texto1 = QStringLiteral("NOMBRE%1").arg(n);
                         b.texto2 = QStringLiteral("APELLIDO%1").arg(n);
                         uno = (b.texto1 + QLatin1Char('%')).toLatin1();
                         dos = (b.texto2 + QLatin1Char('%')).toLatin1();
                     });
}

void BM_ListaRecetariosBuscarOtroRegistro(benchmark::State& estado) {
    std::mt19937 azar(13);
    BuscarRecetarios(estado, "Código (Otro Registro)", "d.PacOtr LIKE ?1",
                     [&azar](BusquedaLista& b, QByteArray& uno, QByteArray& dos) {
                         // One code from H-2000 to H-19999, searched as a prefix through the
                         // single text field. The second pattern is cleared, so nothing is bound
                         // to ?2.
                         b.texto = QStringLiteral("H-%1").arg(std::uniform_int_distribution<int>(2000, 19999)(azar));
                         uno = (b.texto + QLatin1Char('%')).toLatin1();
                         dos.clear();
                     });
}

// Each list runs 40 iterations in each of 3 repetitions, and only the aggregates over the
// repetitions are reported.
BENCHMARK(BM_ReferenciaEntradasMes)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReferenciaRecetariosMes)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReferenciaPositivosMes)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReferenciaNegativosMes)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReferenciaLotesSaldo)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ListaRecetariosAbrir)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ListaRecetariosBuscarPaciente)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ListaRecetariosBuscarPacienteAmplia)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ListaRecetariosBuscarOtroRegistro)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
