#include "shell/datos_ingreso.h"

#include "core/basedatos.h"
#include "core/claves.h"
#include "core/conexion.h"
#include "core/fechas.h"

namespace pluva {

bool HayUsuariosRegistrados(Conexion& db) {
    return db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblUsuarios WHERE UsuId > 0")).toLongLong() > 0;
}

bool HayGestion(Conexion& db) {
    return db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblGestion")).toLongLong() > 0;
}

std::optional<CuentaIngreso> BuscarCuentaIngreso(Conexion& db, const QString& nombre, bool soloActivos) {
    QString sql = QStringLiteral(
        "SELECT UsuId, UsuPsw, UsuBus, UsuRel, UsuDsr, UsuVto, UsuDis, UsuSdo, UsuCos, "
        "UsuVe1, UsuVe2, UsuVe3, UsuVe4, UsuVe5, UsuVe6 FROM TblUsuarios WHERE UsuNom = ?1 ");
    if (soloActivos) sql += QStringLiteral("AND UsuAct = 1 ");
    sql += QStringLiteral("ORDER BY UsuId");
    Consulta q = db.Consultar(sql, {nombre});
    if (!q.Siguiente()) return std::nullopt;
    CuentaIngreso c;
    c.id = int(q.Entero(QStringLiteral("UsuId")));
    c.clave = q.Texto(QStringLiteral("UsuPsw"));
    c.busqueda = int(q.Entero(QStringLiteral("UsuBus")));
    c.relacionados = int(q.Entero(QStringLiteral("UsuRel")));
    c.dispensador = int(q.Entero(QStringLiteral("UsuDsr")));
    c.vencimiento = int(q.Entero(QStringLiteral("UsuVto")));
    c.disponibilidad = int(q.Entero(QStringLiteral("UsuDis")));
    c.saldoFuente = int(q.Entero(QStringLiteral("UsuSdo")));
    c.costo = int(q.Entero(QStringLiteral("UsuCos")));
    for (int i = 0; i < 6; ++i) c.accesos[i] = q.Texto(QStringLiteral("UsuVe%1").arg(i + 1));
    return c;
}

void GuardarClaveCifrada(Conexion& db, int usuId, const QString& clave) {
    Transaccion t(db);
    db.Ejecutar(QStringLiteral("UPDATE TblUsuarios SET UsuPsw = ?1 WHERE UsuId = ?2"), {CifrarClave(clave), usuId});
    t.Confirmar();
}

bool CrearGestionInicial(Conexion& db, int anio, const QDate& fecha) {
    Transaccion t(db);
    if (HayGestion(db)) return false;
    db.Insertar(QStringLiteral("TblGestion"), {{QStringLiteral("GesId"), 1},
                                               {QStringLiteral("GesNro"), anio},
                                               {QStringLiteral("GesDir"), QStringLiteral("0")},
                                               {QStringLiteral("GesFch"), FechaAIso(fecha)}});
    t.Confirmar();
    return true;
}

} // namespace pluva
