// The printed reports list their supplies by kind and then by name as a Spanish reader
// expects: ÁCIDO FÓLICO before AMOXICILINA (not after ZINC), ÑANDÚ after NUEZ.
#include "core/basedatos.h"
#include "support/reportes_prueba.h"
#include "upper_reports/cpt.h"
#include "upper_reports/imm.h"

namespace pluva::prueba {
namespace {

class OrdenReportes : public ReportesPrueba {
public:
    using BasePrueba::Db;
};

TEST_F(OrdenReportes, LosReportesGuardadosSeImprimenEnOrdenAlfabetico) {
    // Inserted out of order; the essential kind (1) before the non-essential one (4).
    const std::pair<const char*, int> suministros[] = {{"ZINC", 1},        {"ÑANDÚ", 1}, {"AMOXICILINA", 1},
                                                       {"ÁCIDO FÓLICO", 1}, {"NUEZ", 1},  {"ÉTER", 4},
                                                       {"ALCOHOL", 4}};
    InsertarImm(Db(), 1, 3, 2);
    int selId = 0;
    for (const auto& [nombre, tipo] : suministros) {
        Suministro(++selId, tipo);
        Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelNom = ?1 WHERE SelId = ?2"),
                      {QString::fromUtf8(nombre), selId});
        InsertarLineaImm(Db(), 1, selId, {});
        Db().Insertar(QStringLiteral("TblCPT"), {{QStringLiteral("CPTId"), 1}, {QStringLiteral("SelId"), selId}});
    }
    const QStringList esperado{"ÁCIDO FÓLICO", "AMOXICILINA", "NUEZ", "ÑANDÚ", "ZINC", "ALCOHOL", "ÉTER"};
    for (const auto& [reporte, sql] : {std::pair{"IMM", ConsultaImmGuardado()}, std::pair{"CPT", ConsultaCptGuardado()}}) {
        QStringList nombres;
        Consulta q = Db().Consultar(sql, {1});
        while (q.Siguiente()) nombres << q.Texto(QStringLiteral("Suministro"));
        EXPECT_EQ(nombres, esperado) << reporte;
    }
}

} // namespace
} // namespace pluva::prueba
