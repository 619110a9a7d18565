#include "files/ventana_abrir_respaldo.h"

#include <QDir>
#include <QFileInfo>

#include "core/contexto.h"
#include "core/copia_progreso.h"
#include "core/mensajes.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "files/respaldos.h"
#include "platform/dialogos.h"
#include "platform/reloj.h"
#include "schema/esquema.h"

namespace pluva {

namespace {

QString Nombre(const QString& ruta) { return QFileInfo(ruta).fileName(); }

QString EntreParentesis(const QString& ruta) { return QStringLiteral("\n(") + Nombre(ruta) + QStringLiteral(")."); }

// Said when the user leaves without restoring: the program ends.
bool Terminar() {
    MostrarMensajeAdvertencia(
        QStringLiteral("No se restauró la base de datos y el Sistema PLUVA se cerrará.\n\nPara recuperar la información "
                       "copie un Back Up del establecimiento (archivo .plv) en una carpeta a su alcance e inicie "
                       "nuevamente el sistema, o consulte al soporte técnico.\n(Carpeta del programa: ") +
        QDir::toNativeSeparators(CarpetaPrograma()) + QStringLiteral(")"));
    return false;
}

} // namespace

bool VerificarRespaldoElegido(const QString& archivo, int versionActual, QWidget* padre, RevisionRespaldo& revision) {
    // The full check may take minutes: under the progress window, which can stop it.
    revision = RevisarRespaldoConProgreso(archivo, versionActual, QStringLiteral("Verificando el Back Up..."), padre);
    const RevisionRespaldo& r = revision;
    if (r.cancelada) return false;
    switch (r.estado) {
    case EstadoRespaldo::Invalido:
        // A journal another program left beside it is said as such: the file is not damaged.
        MostrarMensajeError(r.diarioPendiente ? r.detalle
                                              : QStringLiteral("El archivo no es valido o esta dañado.") +
                                                    EntreParentesis(archivo));
        return false;
    case EstadoRespaldo::Danado:
        MostrarMensajeError(QStringLiteral("El Back Up que intenta abrir esta dañado") + EntreParentesis(archivo));
        return false;
    case EstadoRespaldo::Version:
        MostrarMensajeAdvertencia(QStringLiteral("El Back Up que intenta abrir no corresponde a una versión que pueda ser "
                                                 "actualizada por el Sistema PLUVA.") +
                                  EntreParentesis(archivo));
        return false;
    case EstadoRespaldo::Valido: break;
    }
    const QString movimiento = r.ultimoMovimiento.isEmpty() ? Hoy().toString(QStringLiteral("dd/MM/yyyy"))
                                                            : r.ultimoMovimiento;
    QString resumen = QStringLiteral("Últimos registros y movimientos:\n\n");
    if (r.version >= 16) resumen += QStringLiteral("Último registro en el sistema:  ") + r.ultimoRegistro + QLatin1Char('\n');
    resumen += QStringLiteral("Último movimiento de kardex: ") + movimiento + QLatin1Char('.');
    MostrarMensajeInformacion(resumen);
    // Another facility's data over this one's is asked first (No by default); a new
    // installation (code "0") takes any facility's.
    const QString actual = CodigoEstablecimiento.trimmed();
    return !EsDeOtroEstablecimiento(r.codigo, actual) ||
           MostrarMensajePreguntaNo(QStringLiteral("El Back Up que intenta abrir pertenece a otro establecimiento de salud "
                                                   "(código ") +
                                        r.codigo.trimmed() + QStringLiteral("); el código de este establecimiento es ") +
                                        actual + QStringLiteral(".\n¿Desea abrir de todos modos la información de otro "
                                                                "establecimiento?") +
                                        EntreParentesis(archivo),
                                    QStringLiteral("Exc"));
}

bool ConfirmarRespaldoElegido(const QString& archivo) {
    if (EsCopiaSeguridad(archivo))
        return MostrarMensajePregunta(QStringLiteral("¿Desea restaurar el Sistema PLUVA con el Back Up de seguridad?") +
                                      EntreParentesis(archivo)) &&
               MostrarMensajePregunta(
                   QStringLiteral("¿Esta totalmente seguro de restaurar el Sistema PLUVA con el Back Up de seguridad?") +
                   EntreParentesis(archivo));
    return MostrarMensajePregunta(QStringLiteral("¿Desea abrir la información contenida en este Back Up?") +
                                  EntreParentesis(archivo)) &&
           MostrarMensajePregunta(QStringLiteral("La información actual del Sistema PLUVA será remplazada con el Back Up "
                                                 "que intenta abrir.\n¿Esta totalmente seguro de abrir la información "
                                                 "contenida en este Back Up?") +
                                  EntreParentesis(archivo));
}

bool RecuperarConRespaldo(const QString& motivo) {
    QString pregunta = motivo + QStringLiteral("\n\n¿Desea restaurar el Sistema PLUVA con un Back Up del establecimiento "
                                               "(archivo .plv)?");
    for (;;) {
        if (!MostrarMensajePregunta(pregunta, QStringLiteral("Cri"))) return Terminar();
        const QString archivo =
            ObtenerDialogos().AbrirArchivo(QStringLiteral("Abrir Back Up (Sistema PLUVA)"), FiltroRespaldo(), QString());
        if (archivo.isEmpty()) return Terminar();
        RevisionRespaldo revision;
        // No session yet: the schema this program makes.
        if (VerificarRespaldoElegido(archivo, VersionEsquemaActual, nullptr, revision) && ConfirmarRespaldoElegido(archivo)) {
            QString apartada;
            const ResultadoCopia r = CopiarConProgreso(QStringLiteral("Abriendo el Back Up..."), [&](const AvisoCopia& aviso) {
                return RestaurarRespaldoSobreBaseDanada(
                    archivo, RutaSeguridadRestauracion(Ahora(), CodigoEstablecimiento), aviso, &apartada);
            });
            const QString guardada =
                apartada.isEmpty() ? QString()
                                   : QStringLiteral("\nLa base de datos anterior quedó en la carpeta Seguridad como ") +
                                         Nombre(apartada) + QLatin1Char('.');
            if (r.correcto) {
                MostrarMensajeInformacion(QStringLiteral("La información contenida en el Back Up se abrió correctamente.") +
                                          EntreParentesis(archivo) + guardada +
                                          QStringLiteral("\n\nPor favor ingrese nuevamente al sistema."));
                return true;
            }
            // Nothing was replaced unless the copy took its place and then failed its probe.
            MostrarMensajeError((r.reemplazado ? QStringLiteral("No se pudo abrir el Back Up.")
                                               : QStringLiteral("No se pudo abrir el Back Up; no se modificó nada.")) +
                                EntreParentesis(archivo) + guardada + QStringLiteral("\n\n") + r.error);
        }
        pregunta = QStringLiteral("¿Desea elegir otro Back Up del Sistema PLUVA (archivo .plv)?");
    }
}

} // namespace pluva
