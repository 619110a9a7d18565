#include "schema/archivos_intercambio.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

#include "core/basedatos.h"

namespace pluva {
namespace {

TablaArchivo Tabla(const char* nombre, const char* columnas, QStringList opcionales = {}) {
    return TablaArchivo{QString::fromLatin1(nombre), ColumnasDesdeTexto(QString::fromLatin1(columnas)),
                        std::move(opcionales)};
}

const QStringList kNivel{QStringLiteral("NivCod")};

std::vector<TablaArchivo> TablasActualizacion(TipoActualizacion tipo) {
    switch (tipo) {
    case TipoActualizacion::Ninguna: return {};
    case TipoActualizacion::Parametros:
        return {
            Tabla("TblMovimientos", "MvsId I, MvsTip T, MvsSgs T, ClaNro I, MvsCla T, NomNro I, MvsNom T"),
            Tabla("TblFinanciamiento", "FinId I, FinNom T, FinSgs T"),
            Tabla("TblProgramas", "PrgId I, PrgNom T, PrgSgs T, PrgTip I"),
            Tabla("TblActualizaciones", "ActId I, ActNom T, ActAct F"),
            Tabla("TblCargos", "CarId I, CarNom T"),
            Tabla("TblProfesiones", "ProId I, ProNom T"),
            Tabla("TblBotiquines", "BqsId I, BqsNom T, BqsSgs T"),
            Tabla("TblNiveles", "NivCod T, NivNom T, NivSgs T"),
            Tabla("TblProveedores", "ProId I, ProNom T, ProDir T, ProTel T, ProFax T, ProCor T, DepCod T"),
        };
    case TipoActualizacion::Medicamentos:
        return {Tabla("TblMedicamentos", "MedCod T, MedNom T, MedFof T, MedCon T, MedCos C, NivCod T", kNivel)};
    case TipoActualizacion::Insumos:
        return {Tabla("TblInsumos", "InsCod T, InsNom T, InsFof T, InsCon T, InsCos C, NivCod T", kNivel)};
    case TipoActualizacion::Reactivos:
        return {Tabla("TblReactivos", "ReaCod T, ReaNom T, ReaFof T, ReaCon T, ReaCos C, NivCod T", kNivel)};
    case TipoActualizacion::ServiciosFuente1:
    case TipoActualizacion::ServiciosPrograma: {
        std::vector<TablaArchivo> r{Tabla("TblPrestaciones",
                                          "PreCod T, PreTip I, FinId I, PrgId I, PreNom T, PreCos C, PreSts I, "
                                          "PreSbs I, GruCod I, TipCod I, NivCod T",
                                          kNivel)};
        if (tipo == TipoActualizacion::ServiciosFuente1) {
            r.push_back(Tabla("TblGrupos", "GruCod I, GruNom T, GruSgs T"));
            r.push_back(Tabla("TblTipos", "TipCod I, TipNom T, TipSgs T"));
        }
        r.push_back(Tabla("TblRelPreMed", "PreCod T, MedCod T, FinId I, PrgId I"));
        r.push_back(Tabla("TblRelPreIns", "PreCod T, InsCod T, FinId I, PrgId I"));
        return r;
    }
    case TipoActualizacion::Diagnosticos: return {Tabla("TblDiagnosticos", "DiaCod T, DiaNom T")};
    case TipoActualizacion::Redes:
        return {
            Tabla("TblEstablecimientos", "EstCod T, MunCod T, RedCod T, EstNom T, EstAre T, EstNiv T, EstTip T"),
            Tabla("TblMunicipios", "MunCod T, ProCod T, MunNom T"),
            Tabla("TblProvincias", "ProCod T, DepCod T, ProNom T"),
            Tabla("TblDepartamentos", "DepCod T, DepNom T, DepSgs T"),
            Tabla("TblRedes", "RedCod T, DepCod T, RedNom T"),
        };
    case TipoActualizacion::Equivalencias:
        return {Tabla("TblEquivalencias", "MedCod T, EquEmp T, EquReg T, EquNom T")};
    case TipoActualizacion::Supervision:
        return {
            Tabla("TblPreguntas", "PtaCod T, PtaTip I, PtaOrd I, PtaNom T, InsId I, RtaTip I, PtaPer I"),
            Tabla("TblRespuestas", "RtaId I, RtaTip I, RtaOpc T"),
            Tabla("TblMonitoreos", "MonId I, MonTip I, MonNom T"),
            Tabla("TblMonitoreo", "MonId I, MonCod T"),
        };
    }
    return {};
}

QString NombreTipoArchivo(TipoArchivo tipo) {
    switch (tipo) {
    case TipoArchivo::Actualizacion: return QStringLiteral("un archivo de actualización (*.act)");
    case TipoArchivo::Distribucion: return QStringLiteral("un archivo de distribución (*.dis)");
    case TipoArchivo::Prescripcion: return QStringLiteral("un archivo de prescripciones (*.pre)");
    case TipoArchivo::ListaPacientes: return QStringLiteral("un archivo de lista de pacientes (*.lis)");
    }
    return QString();
}

// A date written as ISO text 'YYYY-MM-DD[...]' or as "dd/mm/yyyy"; invalid otherwise.
QDate LeerFecha(const QVariant& valor) {
    const QString t = valor.toString().trimmed();
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t.section(QLatin1Char(' '), 0, 0), QStringLiteral("d/M/yyyy"));
    return d;
}

} // namespace

int CodigoActualizacion(TipoActualizacion tipo, int prgId) {
    switch (tipo) {
    case TipoActualizacion::Ninguna: return 0;
    case TipoActualizacion::Parametros: return 60;
    case TipoActualizacion::Medicamentos: return 1;
    case TipoActualizacion::Insumos: return 2;
    case TipoActualizacion::Reactivos: return 3;
    case TipoActualizacion::ServiciosFuente1: return 40;
    case TipoActualizacion::ServiciosPrograma: return prgId;
    case TipoActualizacion::Diagnosticos: return 9;
    case TipoActualizacion::Redes: return 70;
    case TipoActualizacion::Equivalencias: return 8;
    case TipoActualizacion::Supervision: return 10;
    }
    return 0;
}

int IdVersionActualizacion(TipoActualizacion tipo, int prgId) {
    switch (tipo) {
    case TipoActualizacion::Parametros: return 6;
    case TipoActualizacion::ServiciosFuente1: return 4;
    case TipoActualizacion::Redes: return 7;
    default: return CodigoActualizacion(tipo, prgId);
    }
}

QString NombreActualizacion(TipoActualizacion tipo) {
    switch (tipo) {
    case TipoActualizacion::Ninguna: return QString();
    case TipoActualizacion::Parametros: return QStringLiteral("Parámetros");
    case TipoActualizacion::Medicamentos: return QStringLiteral("Medicamentos Esenciales");
    case TipoActualizacion::Insumos: return QStringLiteral("Insumos Esenciales");
    case TipoActualizacion::Reactivos: return QStringLiteral("Reactivos Esenciales");
    case TipoActualizacion::ServiciosFuente1:
    case TipoActualizacion::ServiciosPrograma: return QStringLiteral("Servicios");
    case TipoActualizacion::Diagnosticos: return QStringLiteral("Diagnósticos");
    case TipoActualizacion::Redes: return QStringLiteral("Redes de Salud");
    case TipoActualizacion::Equivalencias: return QStringLiteral("Equivalencias");
    case TipoActualizacion::Supervision: return QStringLiteral("Supervisión Automática");
    }
    return QString();
}

QDate FechaCorteNivel(TipoActualizacion tipo) {
    switch (tipo) {
    case TipoActualizacion::Medicamentos:
    case TipoActualizacion::Reactivos:
    case TipoActualizacion::ServiciosFuente1:
    case TipoActualizacion::ServiciosPrograma: return QDate(2012, 1, 1);
    case TipoActualizacion::Insumos: return QDate(2012, 9, 1);
    default: return QDate();
    }
}

std::vector<TablaArchivo> TablasArchivo(TipoArchivo tipo, TipoActualizacion tipoActualizacion) {
    switch (tipo) {
    case TipoArchivo::Actualizacion: {
        std::vector<TablaArchivo> r{Tabla("TblActualizacion", "ActCod I, ActNom T, ActFch F")};
        for (auto& t : TablasActualizacion(tipoActualizacion)) r.push_back(std::move(t));
        return r;
    }
    case TipoArchivo::Distribucion:
        return {
            Tabla("TblDistribucion", "DisDoc I, FinId I, PrgId I, DisFch F, DisCod T, DisObs T"),
            Tabla("TblEntrada",
                  "EntCod T, EntLot T, EntGen T, EntNac T, EntVto F, EntCan I, EntCos C, SelTip I, SelNom T, "
                  "SelFof T, SelCon T"),
        };
    case TipoArchivo::Prescripcion:
        return {
            Tabla("TblReceta", "RecId I, RecTip I, FinId I, PrgSgs T, RecNro T, RecAte F, RecAlt F, PsrIde T"),
            Tabla("TblPrestaciones", "RecId I, PreCod T, PreNue I, PreRep I, PreNro I"),
            Tabla("TblSuministros", "RecId I, SumCod T, SumRec I"),
            Tabla("TblPacientes",
                  "RecId I, PacOtr T, PacNom T, PacApe T, PacApm T, PacSex T, PacIde T, PacExp T, PacDom T, "
                  "PacFch F, PacCom T, Nidex I, CodMuOr T, CodEsOr T, CodEnt I, PacNac I"),
        };
    case TipoArchivo::ListaPacientes:
        return {
            Tabla("TblPacientes",
                  "PacCod T, PacOtr T, PacNom T, PacApe T, PacApm T, PacSex T, PacIde T, PacExp T, PacDom T, "
                  "PacFch F, PacCom T, Nidex I, CodMuOr T, CodEsOr T, CodEnt I, PacNac I"),
        };
    }
    return {};
}

void CrearArchivoIntercambio(const QString& ruta, TipoArchivo tipo, TipoActualizacion tipoActualizacion) {
    if (QFileInfo::exists(ruta)) throw ErrorBaseDatos(QStringLiteral("Ya existe ") + ruta);
    try {
        Conexion c(ruta, Conexion::Modo::Crear);
        Transaccion t(c);
        for (const auto& tabla : TablasArchivo(tipo, tipoActualizacion))
            c.Ejecutar(SqlCrearTabla(TablaEsquema{tabla.nombre, tabla.columnas}));
        t.Confirmar();
    } catch (...) {
        QFile::remove(ruta);
        throw;
    }
}

std::optional<QString> VerificarArchivoIntercambio(const QString& ruta, TipoArchivo tipo,
                                                   TipoActualizacion tipoActualizacion) {
    const QString invalido = QStringLiteral("El archivo seleccionado no es %1 válido.").arg(NombreTipoArchivo(tipo));
    const QFileInfo info(ruta);
    if (ruta.isEmpty() || !info.exists() || !info.isFile())
        return QStringLiteral("No se encontró el archivo:\n") + ruta;

    std::unique_ptr<Conexion> c;
    try {
        c = std::make_unique<Conexion>(ruta, Conexion::Modo::SoloLectura);
        c->Escalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const ErrorBaseDatos&) {
        return invalido + QStringLiteral("\nNo se pudo leer como base de datos.");
    }

    try {
        // Older lists lack NivCod: it is demanded only of files dated after the cut-off.
        bool exigirNivel = false;
        const QDate corte = FechaCorteNivel(tipoActualizacion);
        if (tipo == TipoArchivo::Actualizacion && corte.isValid() && c->ExisteTabla(QStringLiteral("TblActualizacion")) &&
            c->ExisteColumna(QStringLiteral("TblActualizacion"), QStringLiteral("ActFch"))) {
            const QDate fecha = LeerFecha(c->Escalar(QStringLiteral("SELECT ActFch FROM TblActualizacion LIMIT 1")));
            exigirNivel = fecha.isValid() && fecha > corte;
        }

        for (const auto& tabla : TablasArchivo(tipo, tipoActualizacion)) {
            if (!c->ExisteTabla(tabla.nombre))
                return invalido + QStringLiteral("\nNo contiene la tabla %1.").arg(tabla.nombre);
            for (const auto& columna : tabla.columnas) {
                if (!exigirNivel && tabla.opcionales.contains(columna.nombre, Qt::CaseInsensitive)) continue;
                if (!c->ExisteColumna(tabla.nombre, columna.nombre))
                    return invalido + QStringLiteral("\nLa tabla %1 no contiene la columna %2.").arg(tabla.nombre, columna.nombre);
            }
        }
    } catch (const ErrorBaseDatos&) {
        return invalido + QStringLiteral("\nNo se pudo leer como base de datos.");
    }
    return std::nullopt;
}

} // namespace pluva
