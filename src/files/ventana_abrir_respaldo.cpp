#include "files/ventana_abrir_respaldo.h"

#include <QDir>
#include <QFileInfo>

#include "core/archivos_ajenos.h"
#include "core/comprobacion.h"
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

// Where the database as it was before a restore was kept ("" when it was kept nowhere).
QString BaseGuardada(const QString& seguridad) {
    return seguridad.isEmpty() ? QString()
                               : QStringLiteral("\nLa base de datos anterior quedó ") + LugarBaseApartada(seguridad) +
                                     QLatin1Char('.');
}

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

bool VerificarRespaldoElegido(const QString& archivo, int versionActual, QWidget* padre, RevisionRespaldo& revision,
                              CopiaTraida& traida, const QString& codigoPropio, bool nombrarEstablecimiento) {
    // The copy and its full check may take minutes: under the progress window, which can stop it.
    revision = TraerRespaldoConProgreso(archivo, RutaPrograma(ArchivoBaseDatos), versionActual, traida,
                                        QStringLiteral("Verificando el Back Up..."), padre);
    const RevisionRespaldo& r = revision;
    if (r.cancelada) return false;
    switch (r.estado) {
    case EstadoRespaldo::Invalido:
        // A journal another program left beside it is said as such: the file is not damaged.
        if (r.diarioPendiente) {
            MostrarMensajeError(r.detalle);
        } else if (r.noTraido) {
            // The file itself was not judged (it may be the facility's only sound Back Up): why it
            // could not be brought in is what the user reads.
            MostrarMensajeError(QStringLiteral("El Back Up no fue revisado: no se pudo copiar a la carpeta del programa.") +
                                EntreParentesis(archivo) + QStringLiteral("\n\n") + r.detalle);
        } else {
            MostrarMensajeError(QStringLiteral("El archivo no es valido o esta dañado.") + EntreParentesis(archivo));
        }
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
    if (nombrarEstablecimiento) {
        resumen += QStringLiteral("Establecimiento de salud: ") + r.codigo.trimmed();
        if (!r.establecimiento.isEmpty()) resumen += QStringLiteral(" - ") + r.establecimiento;
        resumen += QLatin1Char('\n');
    }
    if (r.version >= 16) resumen += QStringLiteral("Último registro en el sistema:  ") + r.ultimoRegistro + QLatin1Char('\n');
    resumen += QStringLiteral("Último movimiento de kardex: ") + movimiento + QLatin1Char('.');
    MostrarMensajeInformacion(resumen);
    // Another facility's data over this one's is asked first (No by default); a new
    // installation (code "0") takes any facility's.
    const QString actual = codigoPropio.trimmed();
    const bool tomado = !EsDeOtroEstablecimiento(r.codigo, actual) ||
                        MostrarMensajePreguntaNo(QStringLiteral("El Back Up que intenta abrir pertenece a otro establecimiento de salud "
                                                                "(código ") +
                                                     r.codigo.trimmed() + QStringLiteral("); el código de este establecimiento es ") +
                                                     actual + QStringLiteral(".\n¿Desea abrir de todos modos la información de otro "
                                                                             "establecimiento?") +
                                                     EntreParentesis(archivo),
                                                 QStringLiteral("Exc"));
    if (!tomado) traida.Descartar();
    return tomado;
}

QString MensajeRespaldoColocadoSinAbrir(const QString& archivo, const QString& seguridad, const QString& error) {
    return QStringLiteral("El Back Up se colocó en lugar de la base de datos del Sistema PLUVA, pero no se pudo abrir.") +
           EntreParentesis(archivo) + BaseGuardada(seguridad) + QStringLiteral("\n\n") + error;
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

namespace {

// The facility the program folder still tells where the database cannot be read: the damaged
// database itself, a refused exit copy put aside, the newest safety copy that tells one ("" when
// none).
QString CodigoPropioLegible() {
    if (const QString sesion = CodigoEstablecimiento.trimmed(); !sesion.isEmpty() && sesion != QLatin1String("0"))
        return sesion;
    QStringList candidatos{RutaPrograma(ArchivoBaseDatos)};
    const QDir carpeta(CarpetaPrograma());
    for (const QFileInfo& f : carpeta.entryInfoList({QStringLiteral("bdRespaldo_Rechazado_*.mdb")}, QDir::Files, QDir::Time))
        candidatos << f.absoluteFilePath();
    // The safety copies, newest first (a damaged database kept there may tell nothing).
    candidatos << CopiasSeguridad().mid(0, 20);
    for (const QString& ruta : candidatos)
        if (const QString codigo = CodigoLegibleEn(ruta); !codigo.isEmpty() && codigo != QLatin1String("0")) return codigo;
    return QString();
}

enum class Salida { Restaurada, Rechazada, Nueva };

// The road of RecuperarConRespaldo; `ofrecerNueva` asks, where the user declines, whether a new
// empty database is to be made.
Salida Recuperar(const QString& motivo, bool ofrecerNueva) {
    const QString codigo = CodigoPropioLegible();
    QString pregunta = motivo + QStringLiteral("\n\n¿Desea restaurar el Sistema PLUVA con un Back Up del establecimiento "
                                               "(archivo .plv)?");
    // The first question tells of the damage; the later ones only ask.
    QString icono = QStringLiteral("Cri");
    const auto declinar = [&] {
        if (ofrecerNueva &&
            MostrarMensajePreguntaNo(QStringLiteral("¿Desea crear una base de datos nueva, sin la información del "
                                                    "establecimiento, en la carpeta del programa?\n(") +
                                         QDir::toNativeSeparators(CarpetaPrograma()) + QStringLiteral(")"),
                                     QStringLiteral("Exc")))
            return Salida::Nueva;
        Terminar();
        return Salida::Rechazada;
    };
    for (;;) {
        if (!MostrarMensajePregunta(pregunta, icono)) return declinar();
        // The chooser opens in Seguridad where a copy there may be restored: one that passed the
        // look, or older ones that were not looked at.
        const QString carpeta = CopiaSeguridadReciente().isEmpty() && CopiasSeguridad().size() <= CopiasSeguridadVistas
                                    ? QString()
                                    : RutaPrograma(QStringLiteral("Seguridad"));
        const QString archivo =
            ObtenerDialogos().AbrirArchivo(QStringLiteral("Abrir Back Up (Sistema PLUVA)"), FiltroRespaldo(), carpeta);
        if (archivo.isEmpty()) return declinar();
        RevisionRespaldo revision;
        CopiaTraida traida;
        // No session yet: the schema this program makes.
        if (VerificarRespaldoElegido(archivo, VersionEsquemaActual, nullptr, revision, traida, codigo, true)) {
            PasoRecuperacion("revisada");
            if (ConfirmarRespaldoElegido(archivo)) {
                QString apartada;
                // The damaged database is named after this facility where its code can still be
                // read, else after the Back Up's.
                const QString codigoCopia = codigo.isEmpty() ? revision.codigo.trimmed() : codigo;
                const ResultadoCopia r = CopiarConProgreso(QStringLiteral("Abriendo el Back Up..."), [&](const AvisoCopia& aviso) {
                    return RestaurarRespaldoSobreBaseDanada(traida, RutaBaseDanadaApartada(Ahora(), codigoCopia), aviso,
                                                            &apartada);
                });
                const QString guardada = BaseGuardada(apartada);
                if (r.correcto) {
                    PasoRecuperacion("colocada");
                    MostrarMensajeInformacion(QStringLiteral("La información contenida en el Back Up se abrió correctamente.") +
                                              EntreParentesis(archivo) + guardada +
                                              QStringLiteral("\n\nPor favor ingrese nuevamente al sistema."));
                    return Salida::Restaurada;
                }
                // Nothing was replaced unless the copy took its place and then failed its probe.
                if (r.reemplazado)
                    MostrarMensajeError(MensajeRespaldoColocadoSinAbrir(archivo, apartada, r.error));
                else
                    MostrarMensajeError(QStringLiteral("No se pudo abrir el Back Up; no se modificó nada.") +
                                        EntreParentesis(archivo) + guardada + QStringLiteral("\n\n") + r.error);
            }
        }
        pregunta = QStringLiteral("¿Desea elegir otro Back Up del Sistema PLUVA (archivo .plv)?");
        icono = QStringLiteral("Que");
    }
}

} // namespace

bool RecuperarConRespaldo(const QString& motivo) { return Recuperar(motivo, false) == Salida::Restaurada; }

BaseFaltante RecuperarBaseFaltante(const QString& motivo) {
    switch (Recuperar(motivo, true)) {
    case Salida::Restaurada: return BaseFaltante::Restaurada;
    case Salida::Nueva: return BaseFaltante::CrearNueva;
    case Salida::Rechazada: break;
    }
    return BaseFaltante::Terminar;
}

QStringList CopiasSeguridad() {
    QStringList r;
    const QDir carpeta(RutaPrograma(QStringLiteral("Seguridad")));
    for (const QFileInfo& f : carpeta.entryInfoList({QStringLiteral("*.plv")}, QDir::Files, QDir::Time))
        if (!EsArchivoPropio(f.absoluteFilePath())) r << f.absoluteFilePath();
    return r;
}

QString CopiaSeguridadReciente() {
    // A copy cut short or damaged since may still begin as a database does: the copy named is
    // the newest that passes a quick look, bounded (the newest few, the quick check only of a
    // file of a size it reads in a moment) since the windows wait meanwhile.
    constexpr qint64 kBytesComprobados = qint64(32) << 20;
    for (const QString& ruta : CopiasSeguridad().mid(0, CopiasSeguridadVistas))
        if (VistazoBaseDatos(ruta, kBytesComprobados)) return ruta;
    return QString();
}

QStringList BasesDanadasApartadas() {
    QStringList r;
    for (const QString& carpeta : {RutaPrograma(QStringLiteral("Seguridad")), CarpetaPrograma()})
        for (const QFileInfo& f : QDir(carpeta).entryInfoList({QStringLiteral("*_bdDañada.mdb")}, QDir::Files, QDir::Time))
            if (EsBaseDanadaApartada(f.absoluteFilePath())) r << f.absoluteFilePath();
    return r;
}

bool CarpetaUsada() {
    if (!CopiasSeguridad().isEmpty() || !BasesDanadasApartadas().isEmpty()) return true;
    return !QDir(CarpetaPrograma()).entryList({QStringLiteral("bdPluva_*.mdb")}, QDir::Files).isEmpty();
}

} // namespace pluva
