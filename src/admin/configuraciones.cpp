#include "admin/configuraciones.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/restriccion.h"

namespace pluva {

namespace {

constexpr int kEdadMaxima = 120;

const QString kReglaRepetida = QStringLiteral("Esta fuente de reposición ya fue registrada.");
const QString kFinalMenor = QStringLiteral("La edad final no puede ser menor a la edad de inicio.");

const char* const kListasDesde[] = {"CboRd1", "CboRd2", "CboRd3"};
const char* const kListasHasta[] = {"CboRa1", "CboRa2", "CboRa3"};

bool FlagValido(int valor) { return valor == 0 || valor == 1; }

bool ExisteReglaCobertura(Conexion& db, int finId, int prgId) {
    return db.Escalar(QStringLiteral("SELECT 1 FROM TblCobertura AS a WHERE a.FinId = ?1 AND a.PrgId = ?2 LIMIT 1"),
                      {finId, prgId})
        .isValid();
}

}  // namespace

bool PerfilPermiteConfiguraciones(int restriccion) {
    return restriccion == 0 || (restriccion >= 4 && restriccion <= 7) || (restriccion >= 9 && restriccion <= 11);
}

QString MensajeConfiguracionesNoDisponibles() {
    return QStringLiteral("Las configuraciones del Sistema PLUVA no están disponibles en esta etapa.");
}

Veredicto VerificarSesionConfiguraciones() {
    if (ModoGestionCerrada || SesionSoloLectura || !PerfilPermiteConfiguraciones(RestriccionActual))
        return Rechazo(MensajeConfiguracionesNoDisponibles(), TipoRechazo::Advertencia, QStringLiteral("CmdCancelar"));
    return std::nullopt;
}

Veredicto VerificarAccesoConfiguraciones(Conexion& db) {
    if (Veredicto v = VerificarSesionConfiguraciones()) return v;
    if (RestriccionActual == 0 && SinRestricciones(db))
        return Rechazo(MensajeConfiguracionesNoDisponibles(), TipoRechazo::Advertencia, QStringLiteral("CmdCancelar"));
    return std::nullopt;
}

void GuardarConfiguracion(Conexion& db, const FlagsConfiguracion& f) {
    for (int valor : {f.numeracion, f.alertas, f.actualizacion, f.consumo})
        if (!FlagValido(valor))
            throw Rechazo(QStringLiteral("Seleccione una opción en cada configuración técnica del sistema."));
    Transaccion t(db);
    db.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCt1 = ?1, AdmCt2 = ?2, AdmCt3 = ?3, AdmCt4 = ?4, AdmCt5 = 0"),
                {f.numeracion, f.alertas, f.actualizacion, f.consumo});
    if (db.Cambios() == 0)
        throw Rechazo(QStringLiteral("El Sistema PLUVA no tiene registrados los datos del establecimiento."),
                      TipoRechazo::Error);
    t.Confirmar();
}

std::array<int, 6> LeerConfiguracion(Conexion& db) {
    std::array<int, 6> r{};
    Consulta q = db.Consultar(QStringLiteral("SELECT a.AdmCt1, a.AdmCt2, a.AdmCt3, a.AdmCt4, a.AdmCt5 FROM TblAdministrativos AS a LIMIT 1"));
    if (q.Siguiente())
        for (int i = 0; i < 5; ++i) r[i + 1] = static_cast<int>(q.Entero(i));
    return r;
}

std::vector<QStringList> ListarCoberturas(Conexion& db) {
    std::vector<QStringList> filas;
    Consulta q = db.Consultar(QStringLiteral(
        "SELECT a.FinId, a.PrgId, b.FinNom, c.PrgSgs, a.CobNro, a.Cobd1, a.Coba1, a.Cobd2, a.Coba2, a.Cobd3, a.Coba3 "
        "FROM TblCobertura AS a, TblFinanciamiento AS b, TblProgramas AS c "
        "WHERE a.FinId = b.FinId AND a.PrgId = c.PrgId ORDER BY a.FinId, a.PrgId"));
    while (q.Siguiente()) {
        QStringList f;
        for (int i = 0; i < 11; ++i) f << q.Texto(i);
        filas.push_back(f);
    }
    return filas;
}

Veredicto RevisarReglaCobertura(Conexion& db, const ReglaCobertura& r) {
    if (r.rangos < 1 || r.rangos > 3)
        return Rechazo(QStringLiteral("Seleccione el número de rangos de edad."), TipoRechazo::Advertencia,
                       QStringLiteral("CboNro"));
    for (int i = 0; i < r.rangos; ++i) {
        if (r.desde[i] < 0 || r.desde[i] > kEdadMaxima)
            return Rechazo(QStringLiteral("Seleccione la edad de inicio para el rango %1.").arg(i + 1),
                           TipoRechazo::Advertencia, QString::fromLatin1(kListasDesde[i]));
        if (r.hasta[i] < 0 || r.hasta[i] > kEdadMaxima)
            return Rechazo(QStringLiteral("Seleccione la edad final para el rango %1.").arg(i + 1),
                           TipoRechazo::Advertencia, QString::fromLatin1(kListasHasta[i]));
    }
    for (int i = 0; i < r.rangos; ++i)
        if (r.hasta[i] < r.desde[i])
            return Rechazo(kFinalMenor, TipoRechazo::Advertencia, QString::fromLatin1(kListasHasta[i]));
    if (ExisteReglaCobertura(db, r.finId, r.prgId))
        return Rechazo(kReglaRepetida, TipoRechazo::Advertencia, QStringLiteral("CmdAgregar"));
    return std::nullopt;
}

void GuardarCobertura(Conexion& db, const ReglaCobertura& r) {
    Transaccion t(db);
    if (!db.Escalar(QStringLiteral("SELECT 1 FROM TblFinanciamiento AS a WHERE a.FinId = ?1 AND a.FinId > 0"), {r.finId})
             .isValid())
        throw Rechazo(QStringLiteral("Seleccione la fuente de reposición."), TipoRechazo::Advertencia,
                      QStringLiteral("CboFue"));
    if (r.finId == 2) {
        if (!db.Escalar(QStringLiteral("SELECT 1 FROM TblProgramas AS a WHERE a.PrgId = ?1 AND a.PrgId > 0 AND a.PrgAct = 1"),
                        {r.prgId})
                 .isValid())
            throw Rechazo(QStringLiteral("Seleccionar el programa de salud."), TipoRechazo::Advertencia,
                          QStringLiteral("CboPrg"));
    } else if (r.prgId != 0) {
        throw Rechazo(QStringLiteral("Seleccionar el programa de salud."), TipoRechazo::Advertencia,
                      QStringLiteral("CboPrg"));
    }
    LanzarSiRechazo(RevisarReglaCobertura(db, r));
    std::array<int, 3> d{}, h{};
    for (int i = 0; i < r.rangos; ++i) {
        d[i] = r.desde[i];
        h[i] = r.hasta[i];
    }
    db.Insertar(QStringLiteral("TblCobertura"), {{QStringLiteral("FinId"), r.finId},
                                                 {QStringLiteral("PrgId"), r.prgId},
                                                 {QStringLiteral("CobNro"), r.rangos},
                                                 {QStringLiteral("Cobd1"), d[0]},
                                                 {QStringLiteral("Coba1"), h[0]},
                                                 {QStringLiteral("Cobd2"), d[1]},
                                                 {QStringLiteral("Coba2"), h[1]},
                                                 {QStringLiteral("Cobd3"), d[2]},
                                                 {QStringLiteral("Coba3"), h[2]}});
    t.Confirmar();
}

int EliminarCobertura(Conexion& db, int finId, int prgId) {
    Transaccion t(db);
    db.Ejecutar(QStringLiteral("DELETE FROM TblCobertura WHERE FinId = ?1 AND PrgId = ?2"), {finId, prgId});
    const int n = db.Cambios();
    t.Confirmar();
    return n;
}

} // namespace pluva
