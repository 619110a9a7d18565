#include "domain/recetario_impresion.h"

namespace pluva {

QString ConsultaSuministrosRecetario() {
    return QStringLiteral("SELECT b.SelCod, b.SelNom || ', ' || b.SelFof || ', ' || b.SelCon, "
                          "COALESCE(c.LotNro, ''), COALESCE(c.LotVto, ''), a.MovRec, a.MovSal, a.MovCos, "
                          "printf('%.2f', a.MovSal * CAST(a.MovCos AS REAL)) "
                          "FROM TblMovimiento AS a JOIN TblSeleccion AS b ON b.SelId = a.SelId "
                          "LEFT JOIN TblLotes AS c ON c.LotId = a.LotId AND a.LotId > 0 "
                          "WHERE a.SalId = ? AND a.SelId > 0 AND a.MvsId IN (30, 31) ORDER BY a.MovId");
}

QString MontoAPagarRecetario(int finId, const QString& total) {
    return finId == 3 ? total : QStringLiteral("0.00");
}

} // namespace pluva
