/*
 * Adds quarterly programme history to a generated facility and builds a fixed programming.
 * GenerarHistoriaTrimestral reads the newest orders, then inside one transaction walks them oldest
 * first. For each order it writes one programme part per programme, with random lines per supply
 * drawn from a mt19937 seeded with h.semilla. It then writes the summed columns into that order's
 * TblCPT lines. ProgramacionPrueba only fills a ProgramacionNueva in memory.
 */
#include "support/generador_planificacion.h"

#include <array>
#include <map>
#include <random>
#include <vector>

#include "core/basedatos.h"

namespace pluva::prueba {

int GenerarHistoriaTrimestral(Conexion& db, const OpcionesGenerador& o, const OpcionesHistoriaTrimestral& h) {
    std::mt19937 azar(h.semilla);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    struct Orden {
        int cptId, nro, gesId;
    };
    std::vector<Orden> ordenes;
    {
        // Newest first, so that LIMIT keeps the newest h.trimestres; the loop below walks them in
        // reverse, so new CPPIds grow with each order's age.
        Consulta q = db.Consultar(QStringLiteral("SELECT CPTId, CPTNro, GesId FROM TblCPTs ORDER BY CPTId DESC LIMIT ?"),
                                  {h.trimestres});
        while (q.Siguiente())
            ordenes.push_back({static_cast<int>(q.Entero(0)), static_cast<int>(q.Entero(1)), static_cast<int>(q.Entero(2))});
    }
    Transaccion t(db);
    // New parts continue after the highest existing CPPId, or start at 1 when the table is empty.
    int cppId = db.Escalar(QStringLiteral("SELECT COALESCE(MAX(CPPId), 0) FROM TblCPPs")).toInt();
    int lineas = 0;
    // Used only as the stride, so that s += programas always advances. With o.programas of 0 or
    // less, the p loop writes no parts at all.
    const int programas = std::max(1, o.programas);
    for (auto it = ordenes.rbegin(); it != ordenes.rend(); ++it) {
        std::map<int, std::array<int, 3>> suma;   // the quarter's programme columns per supply
        for (int p = 1; p <= o.programas; ++p) {
            ++cppId;
            db.Ejecutar(QStringLiteral("INSERT INTO TblCPPs (CPPId, PrgId, CPPNro, CPPTri, CPPMax, CPPMin, GesId) "
                                       "VALUES (?, ?, ?, 'TRIMESTRE', '4.5', '1.5', ?)"),
                        {cppId, p, it->nro, it->gesId});
            int s = p;
            // Programme p takes supplies p, p + programas, … up to suministrosPorPrograma of them,
            // stopping past o.suministros. With 5 programmes, programme 2 takes 2, 7, 12, …; each
            // supply falls in at most one programme.
            for (int k = 0; k < h.suministrosPorPrograma && s <= o.suministros; ++k, s += programas) {
                const int c1 = entre(0, 30), c2 = entre(0, 30), c3 = entre(0, 30);
                const int n = (c1 > 0) + (c2 > 0) + (c3 > 0);
                // Ceiling of the mean of the non-zero columns: 10, 0, 5 gives n = 2 and (15 + 1) /
                // 2 = 8. All three zero give 0.
                const int cpm = n ? (c1 + c2 + c3 + n - 1) / n : 0;
                db.Ejecutar(QStringLiteral("INSERT INTO TblCPP (CPPId, SelId, CPPSFP, CPPCP1, CPPCP2, CPPCP3, CPPCPM, CPPMED, "
                                           "CPPCMP) VALUES (?, ?, ?, ?, ?, ?, ?, '0', 0)"),
                            {cppId, s, entre(0, 200), c1, c2, c3, cpm});
                auto& x = suma[s];
                x[0] += c1;
                x[1] += c2;
                x[2] += c3;
                ++lineas;
            }
        }
        // Only supplies that have a TblCPT row for this order are changed; others match nothing.
        for (const auto& [selId, c] : suma)
            db.Ejecutar(QStringLiteral("UPDATE TblCPT SET CPTCP1 = ?, CPTCP2 = ?, CPTCP3 = ? WHERE SelId = ? AND CPTId = ?"),
                        {c[0], c[1], c[2], selId, it->cptId});
    }
    t.Confirmar();
    return lineas;
}

ProgramacionNueva ProgramacionPrueba(int finId, const QString& periodo, int suministros) {
    ProgramacionNueva p;
    p.finId = finId;
    p.periodo = periodo;
    p.clasificacion = QStringLiteral("0");
    p.fecha = QDate(2026, 12, 14);
    // A count of 0 or less leaves the programming without lines.
    for (int s = 1; s <= suministros; ++s) {
        LineaProgramada l;
        l.linea.selId = s;
        l.linea.costo = QStringLiteral("2.00");
        l.linea.cpm = 10;
        l.linea.total = 120;
        p.lineas.push_back(l);
    }
    return p;
}

} // namespace pluva::prueba
