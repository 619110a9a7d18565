#include "shell/inicio.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <ctime>

#include "admin/registro.h"
#include "admin/registro_ayuda.h"
#include "catalog/registro_registros.h"
#include "catalog/registro_seleccion.h"
#include "catalog/registro_selectores.h"
#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/politica_errores.h"
#include "core/mensajes.h"
#include "core/otras_copias.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "dispensing/registro.h"
#include "dispensing/registro_distribucion.h"
#include "documents/registro_documentos.h"
#include "files/ventana_abrir_respaldo.h"
#include "files/registro_archivos.h"
#include "planning/registro_planificacion.h"
#include "rational_use/registro_uso_racional.h"
#include "schema/base_respaldo.h"
#include "schema/esquema.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/datos_ingreso.h"
#include "shell/menus_instalados.h"
#include "storage/registro.h"
#include "upper_reports/registro_reportes.h"

namespace pluva {

void PrepararPrograma() {
    InstalarPoliticaErrores();
    // A file in the database's place lacking one of the facility's tables takes the damaged road.
    FijarTablasBaseDatos(TablasDeTodaVersion());
    FijarRevisionCopiaSalida([](const QString& ruta, const QString& codigoPropio) {
        return RechazoCopiaSalida(ruta, VersionEsquemaActual, codigoPropio);
    });
    // Where the database cannot be opened and no sound exit copy is at hand, a Back Up can
    // still be restored from there: the backup window cannot open then.
    FijarRecuperacionSinCopiaSalida(RecuperarConRespaldo);
    // Every call puts the program's own windows in the registry, whatever stood there.
    RegistrarVentanasListas();
    RegistrarVentanasAdministracion();
    RegistrarVentanasSeleccion();
    RegistrarVentanasAlmacen();
    RegistrarVentanasRegistros();
    RegistrarVentanasReportesSuperiores();
    RegistrarVentanasSelectores();
    RegistrarVentanasDispensacion();
    RegistrarVentanasDistribucion();
    RegistrarVentanasDocumentos();
    RegistrarVentanasPlanificacion();
    RegistrarVentanasArchivos();
    RegistrarVentanasUsoRacional();
    RegistrarVentanasAyuda();
    InstalarMenusEmergentes();
}

bool PrepararBaseDatos() {
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const QString respaldo = RutaPrograma(ArchivoRespaldo);
    // This copy runs from here to its end; none starts while another replaces the database.
    if (!AnunciarCopia()) {
        MostrarMensajeAdvertencia(MensajeOtraCopiaReemplazando());
        return false;
    }
    // A copy the others might not see only reads: the user is told why.
    if (CopiaSoloConsulta()) MostrarMensajeAdvertencia(MotivoCopiaSoloConsulta());
    BarrerCopiasInterrumpidas();
    // Something in the database's place that is not a file (a link that leads nowhere) is the
    // login's to refuse, as a damaged database: nothing is ever made through it.
    if (QFileInfo::exists(base) || NombreOcupado(base)) return true;
    if (QFileInfo::exists(respaldo)) {
        // The database is missing but the exit copy is there: offer it, then end.
        RestaurarBaseDatosRespaldo();
        return false;
    }
    if (CopiaSoloConsulta()) return false;
    // A folder a facility has used does not get an empty database without a word: its data
    // may still be restored.
    if (CarpetaUsada()) {
        const QString copia = CopiaSeguridadReciente();
        const QStringList enSeguridad = CopiasSeguridad();
        const QStringList danadas = BasesDanadasApartadas();
        const auto nombrar = [](const QString& archivo) {
            const QFileInfo info(archivo);
            const bool seguridad = QDir::cleanPath(info.absolutePath()) ==
                                   QDir::cleanPath(QFileInfo(RutaPrograma(QStringLiteral("Seguridad"))).absoluteFilePath());
            return info.fileName() + (seguridad ? QStringLiteral(" (carpeta Seguridad, ") : QStringLiteral(" (carpeta del programa, ")) +
                   info.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm")) + QLatin1Char(')');
        };
        QString donde;
        if (!copia.isEmpty())
            donde = QStringLiteral("La copia de seguridad más reciente es ") + nombrar(copia) + QLatin1Char('.');
        else if (const qsizetype noVistas = enSeguridad.size() - CopiasSeguridadVistas; noVistas > 0)
            // Only the newest were looked at, and none passed: the older ones may still do.
            donde = QStringLiteral("Ninguna de las %1 copias de seguridad más recientes se puede restaurar: la más reciente, ")
                        .arg(CopiasSeguridadVistas) +
                    nombrar(enSeguridad.first()) + QStringLiteral(", está incompleta o dañada. ") +
                    (noVistas == 1 ? QStringLiteral("En la carpeta Seguridad hay 1 copia más antigua, que no se revisó.")
                                   : QStringLiteral("En la carpeta Seguridad hay %1 copias más antiguas, que no se revisaron.")
                                         .arg(noVistas));
        else if (!enSeguridad.isEmpty())
            // Copies that did not pass the quick look: named, but not as copies to restore.
            donde = QStringLiteral("No hay una copia de seguridad que se pueda restaurar: la más reciente, ") +
                    nombrar(enSeguridad.first()) + QStringLiteral(", está incompleta o dañada.");
        else if (!danadas.isEmpty())
            // Only what was put aside as damaged: it is named, but not as a copy to restore.
            donde = QStringLiteral("No hay una copia de seguridad que se pueda restaurar: ") + nombrar(danadas.first()) +
                    QStringLiteral(" es una base de datos dañada que se dejó aparte.");
        else
            donde = QStringLiteral("En ella están las bases de datos de gestiones cerradas.");
        const QString motivo =
            QStringLiteral("No existe la base de datos del Sistema PLUVA (") + ArchivoBaseDatos +
            QStringLiteral(") en la carpeta del programa, que ya fue usada por un establecimiento de salud.\n") + donde +
            QStringLiteral("\n(") + QDir::toNativeSeparators(CarpetaPrograma()) + QStringLiteral(")");
        if (RecuperarBaseFaltante(motivo) != BaseFaltante::CrearNueva) return false;
    }
    try {
        CrearBaseDatosNueva(base);
    } catch (const ErrorBaseDatos& e) {
        MostrarMensajeError(QStringLiteral("No se pudo crear la base de datos del Sistema PLUVA: ") + e.Mensaje());
        return false;
    }
    return true;
}

void CompletarGestionAlIniciar() {
    if (CopiaSoloConsulta()) return;
    try {
        auto db = AbrirConexionArchivo(RutaPrograma(ArchivoBaseDatos), false);
        CompletarGestionAbierta(*db);
    } catch (const ErrorBaseDatos&) {
        // A database that cannot be opened or written now is the login's to report.
    }
}

namespace {

// Writes when the watched window first paints, then ends the program (start-up timing).
class MedidaInicio final : public QObject {
public:
    MedidaInicio(long long entradaMain, QObject* padre) : QObject(padre), entradaMain_(entradaMain) {}
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !hecho_) {
            hecho_ = true;
            timespec t{};
            clock_gettime(CLOCK_MONOTONIC, &t);
            std::printf("pluva-inicio %lld %lld\n", entradaMain_, static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    long long entradaMain_;
    bool hecho_ = false;
};

} // namespace

int Main(long long entradaMain) {
    PrepararPrograma();
    if (!PrepararBaseDatos()) return 1;
    CompletarGestionAlIniciar();
    auto* login = new FrmLog();
    login->setAttribute(Qt::WA_DeleteOnClose);
    if (qEnvironmentVariableIsSet("PLUVA_MEDIR_INICIO")) login->installEventFilter(new MedidaInicio(entradaMain, login));
    login->show();
    const int codigo = QApplication::exec();
    delete FrmMdi::Instancia();
    return codigo;
}

} // namespace pluva
