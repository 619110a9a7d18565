#include "upper_reports/recetario_bex.h"

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/catalogo_dominio.h"
#include "domain/recetario_impresion.h"

namespace pluva {

PersonasRecetario LeerPersonasRecetario(Conexion& db, int salId) {
    PersonasRecetario p;
    Consulta q = db.Consultar(
        QStringLiteral("SELECT IFNULL(a.SalAno,0), IFNULL(a.SalMes,0), IFNULL(a.SalDia,0), "
                       "IFNULL(b.PacNom,'') || ' ' || IFNULL(b.PacApe,'') || ' ' || IFNULL(b.PacApm,''), "
                       "IFNULL(b.PacSex,''), b.PacFch, IFNULL(b.PacIde,''), IFNULL(b.PacAfi,''), IFNULL(b.PacOtr,''), "
                       "IFNULL(b.PacDom,''), IFNULL(b.PacSts,1) "
                       "FROM TblSalidas AS a JOIN TblPacientes AS b ON a.PacId = b.PacId WHERE a.SalId = ?"),
        {salId});
    if (q.Siguiente()) {
        p.paciente = q.Texto(3) + QStringLiteral(", ") + FechaMostrada(q.Texto(5)) + QStringLiteral(", ") + q.Texto(0) +
                     QStringLiteral("a. ") + q.Texto(1) + QStringLiteral("m. ") + q.Texto(2) + QStringLiteral("d. (") +
                     q.Texto(4) + QStringLiteral(")");
        p.identidad = q.Texto(6);
        p.afiliacion = q.Texto(7);
        p.otroRegistro = q.Texto(8);
        p.domicilio = q.Texto(9);
        p.pacienteEstado = q.Valor(10).toInt();
    }
    Consulta r = db.Consultar(
        QStringLiteral("SELECT IFNULL(b.PsrNom,'') || ' ' || IFNULL(b.PsrApe,'') || ' ' || IFNULL(b.PsrApm,''), "
                       "IFNULL(b.PsrSts,1) FROM TblSalidas AS a JOIN TblPrescriptores AS b ON a.PsrId = b.PsrId "
                       "WHERE a.SalId = ?"),
        {salId});
    if (r.Siguiente()) {
        p.prescriptor = r.Texto(0);
        p.prescriptorEstado = r.Valor(1).toInt();
    }
    Consulta d = db.Consultar(
        QStringLiteral("SELECT IFNULL(b.DsrNom,'') || ' ' || IFNULL(b.DsrApe,'') || ' ' || IFNULL(b.DsrApm,''), "
                       "IFNULL(b.DsrSts,1) FROM TblSalidas AS a JOIN TblDispensadores AS b ON a.DsrId = b.DsrId "
                       "WHERE a.SalId = ?"),
        {salId});
    if (d.Siguiente()) {
        p.dispensador = d.Texto(0);
        p.dispensadorEstado = d.Valor(1).toInt();
    }
    return p;
}

QString NumeroRecetario(int tipo, int numero) {
    static const char* const prefijos[] = {"AMB-", "INT-", "ODO-", "ESP-"};
    if (tipo < 1 || tipo > 4) return QString();
    return QString::fromLatin1(prefijos[tipo - 1]) + QString::number(numero);
}

AtencionesRecetario AtencionesDe(Conexion& db, int finId, int prgId) {
    switch (finId) {
    case 1: return AtencionesRecetario::Servicios;
    case 2:
        return ExistenPrestacionesCatalogoPrograma(db, prgId) ? AtencionesRecetario::Servicios
                                                               : AtencionesRecetario::Diagnosticos;
    case 3: return AtencionesRecetario::Diagnosticos;
    default: return AtencionesRecetario::Ninguna;
    }
}

Sentencia ConsultaAtencionesRecetario(AtencionesRecetario tipo, int salId, int finId, int prgId) {
    if (tipo == AtencionesRecetario::Servicios)
        return {QStringLiteral("SELECT b.PreCod, c.PreNom, a.RelNue, a.RelRep, a.RelNro "
                               "FROM TblRelSalPre AS a, TblPrestacion AS b, TblPrestaciones AS c "
                               "WHERE a.SalId = ? AND a.PreId = b.PreId AND b.PreCod = c.PreCod AND b.FinId = ? "
                               "AND b.PrgId = ? AND c.FinId = ? AND c.PrgId = ? ORDER BY c.PreNom COLLATE ES"),
                {salId, finId, prgId, finId, prgId}};
    if (tipo == AtencionesRecetario::Diagnosticos)
        return {QStringLiteral("SELECT b.DiaCod, b.DiaNom, a.RelNue, a.RelRep, a.RelNro "
                               "FROM TblRelSalDia AS a, TblDiagnosticos AS b WHERE a.SalId = ? AND a.DiaId = b.DiaId "
                               "ORDER BY b.DiaNom COLLATE ES"),
                {salId}};
    return {};
}

Sentencia ConsultaSuministrosBex(int salId) { return {ConsultaSuministrosRecetario(), {salId}}; }

QDate InicioMesAtencion(const QString& atencion) {
    const QDate d = TextoAFecha(atencion);
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate();
}

} // namespace pluva
