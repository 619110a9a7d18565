#pragma once
// The facility the programming and quotation tests work on: supplies, periods and saved
// quarterly orders (with their programme parts) written row by row.
#include <array>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "support/base_prueba.h"
#include "support/generador.h"

namespace pluva::prueba {

class PlanificacionPrueba : public BasePrueba {
protected:
    // Supply selId of type `tipo`, named so that its SelId gives its place in the list.
    void Suministro(int selId, int tipo = 1, int activo = 1) {
        InsertarSuministro(Db(), selId, tipo, QStringLiteral("C%1").arg(selId, 3, 10, QLatin1Char('0')),
                           QStringLiteral("0"), activo);
        Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelNom = ?, SelFof = 'TAB', SelCon = '500 MG' WHERE SelId = ?"),
                      {QStringLiteral("SUMINISTRO %1").arg(selId, 3, 10, QLatin1Char('0')), selId});
    }
    // The period row of `anio` (GesId = anio - 2000).
    void Gestion(int anio) {
        if (!Db().Escalar(QStringLiteral("SELECT 1 FROM TblGestion WHERE GesNro = ?"), {anio}).isValid())
            InsertarGestion(Db(), anio - 2000, anio, 1);
    }
    // A saved quarterly order of quarter `tri` of `anio` (CPTId given).
    void Cpt(int cptId, int anio, int tri) {
        Gestion(anio);
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId) "
                                     "VALUES (?, ?, 'T', '4.5', '1.5', ?)"),
                      {cptId, tri, anio - 2000});
    }
    // A line of that order: the three months of sources 1, 2 and 3 and the stored CPMs.
    void LineaCpt(int cptId, int selId, std::array<int, 3> s, std::array<int, 3> p = {}, std::array<int, 3> v = {},
                  int cpms = 0, int cpmv = 0) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, "
                                     "CPTCPMS, CPTCP1, CPTCP2, CPTCP3, CPTCPMP, CPTCV1, CPTCV2, CPTCV3, CPTCPMV, CPTMED, "
                                     "CPTCMS, CPTCMP, CPTCMV) VALUES (?, ?, 0, 0, 0, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, "
                                     "'0', 0, 0, 0)"),
                      {cptId, selId, s[0], s[1], s[2], cpms, p[0], p[1], p[2], v[0], v[1], v[2], cpmv});
    }
    // A programme part of quarter `tri` of `anio` and one of its lines.
    void Cpp(int cppId, int prgId, int anio, int tri) {
        Gestion(anio);
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPPs (CPPId, PrgId, CPPNro, CPPTri, CPPMax, CPPMin, GesId) "
                                     "VALUES (?, ?, ?, 'T', '4.5', '1.5', ?)"),
                      {cppId, prgId, tri, anio - 2000});
    }
    void LineaCpp(int cppId, int selId, std::array<int, 3> cp, int cpm = 0) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPP (CPPId, SelId, CPPSFP, CPPCP1, CPPCP2, CPPCP3, CPPCPM, CPPMED, "
                                     "CPPCMP) VALUES (?, ?, 0, ?, ?, ?, ?, '0', 0)"),
                      {cppId, selId, cp[0], cp[1], cp[2], cpm});
    }
    void Programa(int prgId, const QString& siglas) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, ?, ?, 2, 1)"),
                      {prgId, siglas, siglas});
    }
    // A lot of the supply with that cost, moved once (an entry of 10).
    void LoteMovido(int selId, int lotId, const QString& costo, int movId) {
        InsertarLote(Db(), lotId, QStringLiteral("L%1").arg(lotId), QDate(2030, 1, 31), costo);
        MovimientoPrueba m;
        m.movId = movId;
        m.selId = selId;
        m.lotId = lotId;
        m.ent = 10;
        m.fecha = QDate(2026, 1, 5);
        m.costo = costo;
        InsertarMovimiento(Db(), m);
    }
    int Contar(const QString& tabla) { return Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(); }
};

} // namespace pluva::prueba
