#include "documents/recetario_vista.h"

#include "core/basedatos.h"
#include "documents/busqueda_documentos.h"
#include "domain/recetario_impresion.h"

namespace pluva {

namespace {

QString NumeroRecetario(int tipo, const QString& numero) {
    static const char* const prefijos[] = {"AMB-", "INT-", "ODO-", "ESP-"};
    return tipo >= 1 && tipo <= 4 ? QLatin1String(prefijos[tipo - 1]) + numero : QString();
}

} // namespace

RecetarioVista LeerRecetarioVista(Conexion& db, int salId) {
    RecetarioVista r;
    {
        Consulta q = db.Consultar(
            QStringLiteral("SELECT a.SalNro, a.SalDoc, a.SalRre, a.SalAte, a.SalAlt, a.SalFch, COALESCE(b.ObsTxt, ''), "
                           "COALESCE(c.FinNom, ''), COALESCE(d.PrgSgs, ''), a.FinId, a.PrgId "
                           "FROM TblSalidas AS a LEFT JOIN TblObservaciones AS b ON a.ObsId = b.ObsId "
                           "LEFT JOIN TblFinanciamiento AS c ON a.FinId = c.FinId "
                           "LEFT JOIN TblProgramas AS d ON a.PrgId = d.PrgId WHERE a.SalId = ?"),
            {salId});
        if (!q.Siguiente()) return r;
        r.existe = true;
        r.numero = NumeroRecetario(static_cast<int>(q.Entero(2)), q.Texto(0));
        r.documento = q.Texto(1);
        r.atencion = FechaDocumento(q.Texto(3));
        r.alta = FechaDocumento(q.Texto(4));
        r.registro = FechaDocumento(q.Texto(5));
        r.observacion = q.Texto(6) == QLatin1String("0") ? QString() : q.Texto(6);
        r.fuente = q.Texto(7);
        r.programa = q.Texto(8);
        r.finId = static_cast<int>(q.Entero(9));
        r.prgId = static_cast<int>(q.Entero(10));
    }
    {
        Consulta q = db.Consultar(
            QStringLiteral("SELECT a.SalAno, a.SalMes, a.SalDia, "
                           "COALESCE(b.PacNom, '') || ' ' || COALESCE(b.PacApe, '') || ' ' || COALESCE(b.PacApm, ''), "
                           "b.PacSex, b.PacFch, b.PacIde, b.PacAfi, b.PacOtr, b.PacDom, b.PacSts "
                           "FROM TblSalidas AS a, TblPacientes AS b WHERE a.SalId = ? AND a.PacId = b.PacId"),
            {salId});
        if (q.Siguiente()) {
            r.paciente = q.Texto(3) + QStringLiteral(", ") + FechaDocumento(q.Texto(5)) + QStringLiteral(", ") + q.Texto(0) +
                         QStringLiteral("a. ") + q.Texto(1) + QStringLiteral("m. ") + q.Texto(2) + QStringLiteral("d. (") +
                         q.Texto(4) + QStringLiteral(")");
            r.identidad = q.Texto(6);
            r.afiliacion = q.Texto(7);
            r.otroRegistro = q.Texto(8);
            r.domicilio = q.Texto(9);
            r.pacienteCompleto = static_cast<int>(q.Entero(10));
        }
    }
    const auto persona = [&](const char* tabla, const char* prefijo, QString& nombre, int& completo) {
        Consulta q = db.Consultar(QStringLiteral("SELECT COALESCE(b.%2Nom, '') || ' ' || COALESCE(b.%2Ape, '') || ' ' || "
                                                 "COALESCE(b.%2Apm, ''), b.%2Sts FROM TblSalidas AS a, %1 AS b "
                                                 "WHERE a.SalId = ? AND a.%2Id = b.%2Id")
                                      .arg(QLatin1String(tabla), QLatin1String(prefijo)),
                                  {salId});
        if (q.Siguiente()) {
            nombre = q.Texto(0);
            completo = static_cast<int>(q.Entero(1));
        }
    };
    persona("TblPrescriptores", "Psr", r.prescriptor, r.prescriptorCompleto);
    persona("TblDispensadores", "Dsr", r.dispensador, r.dispensadorCompleto);
    return r;
}

FilasLista LeerAtencionesRecetario(Conexion& db, int salId, int finId, int prgId) {
    FilasLista filas = LeerFilas(
        db,
        {QStringLiteral("SELECT b.PreCod, c.PreNom, a.RelNue, a.RelRep, a.RelNro, '0' "
                        "FROM TblRelSalPre AS a, TblPrestacion AS b, TblPrestaciones AS c "
                        "WHERE a.SalId = ? AND a.PreId = b.PreId AND b.PreCod = c.PreCod AND b.FinId = ? AND b.PrgId = ? "
                        "AND c.FinId = ? AND c.PrgId = ? ORDER BY c.PreNom COLLATE ES"),
         {salId, finId, prgId, finId, prgId}},
        ColumnasAtencionesRecetario);
    const FilasLista diagnosticos =
        LeerFilas(db,
                  {QStringLiteral("SELECT b.DiaCod, b.DiaNom, a.RelNue, a.RelRep, a.RelNro, '0' "
                                  "FROM TblRelSalDia AS a, TblDiagnosticos AS b "
                                  "WHERE a.SalId = ? AND a.DiaId = b.DiaId AND b.FinId = ? AND b.PrgId = ? ORDER BY a.rowid"),
                   {salId, finId, prgId}},
                  ColumnasAtencionesRecetario);
    filas.insert(filas.end(), diagnosticos.begin(), diagnosticos.end());
    return filas;
}

FilasLista LeerSuministrosRecetario(Conexion& db, int salId) {
    return LeerFilas(db, {ConsultaSuministrosRecetario(), {salId}}, ColumnasSuministrosRecetario);
}

FilasLista LineasImpresionAtenciones(const FilasLista& atenciones) {
    FilasLista r;
    for (const QStringList& f : atenciones)
        r.push_back({f.value(0), f.value(1),
                     f.value(2) == QLatin1String("1") ? QStringLiteral("NUEVO") : QStringLiteral("REPETIDO"), f.value(4), {}});
    return r;
}

} // namespace pluva
