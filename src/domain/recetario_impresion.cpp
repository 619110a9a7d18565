/*
 * Gathers what a saved prescription/receipt printout shows. LeerPersonasRecetario reads the
 * patient, the prescriber and the dispenser of one outflow document with three separate joins.
 * ConsultaSuministrosRecetario returns only SQL text, and the caller binds the SalId to it. The
 * other functions are pure formatting of values the caller passes in. No state is shared between
 * them.
 */
#include "domain/recetario_impresion.h"

#include "core/basedatos.h"
#include "core/fechas.h"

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
    // Only the first row is read. When the outflow or its patient is missing, every patient field
    // keeps its default: empty text and 1 for complete.
    if (q.Siguiente()) {
        // Columns: 3 is the joined name, 5 the birth date, 0/1/2 the stored years/months/days and
        // 4 the sex. For example, age 29/5/12 and sex "F" give "Ana Ruiz, <shown date>, 29a. 5m.
        // 12d. (F)". IFNULL turns missing age parts into 0.
        p.paciente = q.Texto(3) + QStringLiteral(", ") + FechaMostrada(q.Texto(5)) + QStringLiteral(", ") + q.Texto(0) +
                     QStringLiteral("a. ") + q.Texto(1) + QStringLiteral("m. ") + q.Texto(2) + QStringLiteral("d. (") +
                     q.Texto(4) + QStringLiteral(")");
        p.identidad = q.Texto(6);
        p.afiliacion = q.Texto(7);
        p.otroRegistro = q.Texto(8);
        p.domicilio = q.Texto(9);
        // IFNULL(PacSts,1) makes a null state count as complete, matching the struct default.
        p.pacienteCompleto = q.Valor(10).toInt();
    }
    // Each person has its own query, so a missing prescriber or dispenser empties only that person
    // and never drops the patient.
    Consulta r = db.Consultar(
        QStringLiteral("SELECT IFNULL(b.PsrNom,'') || ' ' || IFNULL(b.PsrApe,'') || ' ' || IFNULL(b.PsrApm,''), "
                       "IFNULL(b.PsrSts,1) FROM TblSalidas AS a JOIN TblPrescriptores AS b ON a.PsrId = b.PsrId "
                       "WHERE a.SalId = ?"),
        {salId});
    if (r.Siguiente()) {
        p.prescriptor = r.Texto(0);
        p.prescriptorCompleto = r.Valor(1).toInt();
    }
    Consulta d = db.Consultar(
        QStringLiteral("SELECT IFNULL(b.DsrNom,'') || ' ' || IFNULL(b.DsrApe,'') || ' ' || IFNULL(b.DsrApm,''), "
                       "IFNULL(b.DsrSts,1) FROM TblSalidas AS a JOIN TblDispensadores AS b ON a.DsrId = b.DsrId "
                       "WHERE a.SalId = ?"),
        {salId});
    if (d.Siguiente()) {
        p.dispensador = d.Texto(0);
        p.dispensadorCompleto = d.Valor(1).toInt();
    }
    return p;
}

QString NumeroRecetario(int tipo, const QString& numero) {
    static const char* const prefijos[] = {"AMB-", "INT-", "ODO-", "ESP-"};
    // Range check before indexing prefijos[tipo - 1]. Kind 2 with "0045" gives "INT-0045", while 0
    // or 5 give an empty string.
    if (tipo < 1 || tipo > 4) return QString();
    return QString::fromLatin1(prefijos[tipo - 1]) + numero;
}

QString ConsultaSuministrosRecetario() {
    // The LEFT JOIN with a.LotId > 0 keeps lot-less rows, and COALESCE gives them empty lot and
    // expiry. The total casts the cost to REAL and prints two decimals, e.g. 3 dispensed at "1.5"
    // gives "4.50".
    return QStringLiteral("SELECT b.SelCod, b.SelNom || ', ' || b.SelFof || ', ' || b.SelCon, "
                          "COALESCE(c.LotNro, ''), COALESCE(c.LotVto, ''), a.MovRec, a.MovSal, a.MovCos, "
                          "printf('%.2f', a.MovSal * CAST(a.MovCos AS REAL)) "
                          "FROM TblMovimiento AS a JOIN TblSeleccion AS b ON b.SelId = a.SelId "
                          "LEFT JOIN TblLotes AS c ON c.LotId = a.LotId AND a.LotId > 0 "
                          "WHERE a.SalId = ? AND a.SelId > 0 AND a.MvsId IN (30, 31) ORDER BY a.MovId");
}

FilasLista LineasImpresionAtenciones(const FilasLista& atenciones) {
    FilasLista r;
    for (const QStringList& f : atenciones)
        r.push_back({f.value(0), f.value(1),
                     f.value(2) == QLatin1String("1") ? QStringLiteral("NUEVO") : QStringLiteral("REPETIDO"), f.value(4), {}});
    return r;
}

QString MontoAPagarRecetario(int finId, const QString& total) {
    // (3, "12.50") gives "12.50", and any other finId gives "0.00".
    return finId == 3 ? total : QStringLiteral("0.00");
}

} // namespace pluva
