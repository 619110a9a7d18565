// A large report: 20,000 rows × 12 columns from a query, filled into its workbook and saved
// as .xlsx (the target is well under 2 s).
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "platform/libro.h"
#include "platform/libro_xlsx.h"
#include "reports/escritor.h"

namespace {

// Builds the 20,000-row, 12-column table once in a temporary database; each timed iteration only
// fills the report workbook from SELECT * FROM T and saves it as .xlsx.
void BM_ReporteConsulta20000x12(benchmark::State& estado) {
    QTemporaryDir dir;
    pluva::Conexion con(dir.filePath(QStringLiteral("bench.db")), pluva::Conexion::Modo::Crear);
    // The recursive CTE yields i = 1 to 20000: Cnt cycles through 0 to 499, Sal through 0 to 96,
    // and Tot is i × 0.35 to two decimals, so row 3 reads 'M00003' and '1.05'.
    con.EjecutarScript(QStringLiteral(
        "CREATE TABLE T (Cod TEXT, Nom TEXT, Fof TEXT, Con TEXT, Lot TEXT, Vto TEXT, Cnt INTEGER, Cos TEXT, "
        "Tot TEXT, Sal INTEGER, Prg TEXT, Obs TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO T SELECT printf('M%05d', i), 'Suministro de prueba ' || i, 'TAB', '500 mg', 'L-' || i, "
        "'2027-06-30', i % 500, '0.35', printf('%.2f', i * 0.35), i % 97, 'TB', 'Sin observación' FROM n;"));
    // Set once before the loop, so every iteration fills the report under the same department
    // name.
    pluva::NombreDepartamento = QStringLiteral("La Paz");
    const QString ruta = dir.filePath(QStringLiteral("reporte.xlsx"));
    for (auto _ : estado) {
        pluva::Libro libro = pluva::LlenarReporteConsulta(
            con, {QStringLiteral("SELECT * FROM T"), {}, QStringLiteral("\\Reportes\\AlmRepGmoEnt.kvx"), 10, true, true,
                  QStringLiteral("AlmRepGmo"), false});
        // The result only goes through DoNotOptimize; a failed save does not stop or mark the run.
        const bool guardado = pluva::GuardarLibroXlsx(libro, ruta, QStringLiteral("clave"));
        benchmark::DoNotOptimize(guardado);
    }
}
// Three fixed iterations, reported in milliseconds.
BENCHMARK(BM_ReporteConsulta20000x12)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
