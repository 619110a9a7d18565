/*
 * Describes what each kind of exchanged file must hold, maps update kinds to their header codes,
 * version ids, names and NivCod cut-off dates, builds empty files of a kind, and opens and checks
 * files from outside before anyone reads them. Readers go through AbrirArchivoIntercambio: it
 * opens the file as an ArchivoIntercambio, uses the header date to decide whether NivCod is
 * required, then runs VerificarEstructura, which checks size and pages before tables, columns and
 * filled tables. An ArchivoIntercambio caches its page check and keeps one running count of rows
 * and bytes across all its Leer and LeerTextos calls, so the limits bound everything read from the
 * file, not each query.
 */
#include "schema/archivos_intercambio.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <memory>
#include <new>

#include "core/archivos_ajenos.h"
#include "core/basedatos.h"
#include "core/comprobacion.h"
#include "core/motivos.h"
#include "core/nombres_sql.h"

namespace pluva {
namespace {

// A table of a layout: name, columns, the columns older files lack, whether the kind must
// fill it, and the column whose values may not repeat.
TablaArchivo Tabla(const char* nombre, const char* columnas, QStringList opcionales = {}, bool llena = false,
                   const char* clave = "") {
    // The column list comes from the compact "Name Kind, ..." text through ColumnasDesdeTexto.
    // With the defaults the table has no optional columns, need not hold rows and has no unique
    // column.
    return TablaArchivo{QString::fromLatin1(nombre), ColumnasDesdeTexto(QString::fromLatin1(columnas)),
                        std::move(opcionales), llena, QString::fromLatin1(clave)};
}
// A table the kind must fill, with its code column.
TablaArchivo Llena(const char* nombre, const char* columnas, const char* clave, QStringList opcionales = {}) {
    // Differs from Tabla only in setting llena, so VerificarEstructura refuses a file where this
    // table has no rows.
    return Tabla(nombre, columnas, std::move(opcionales), true, clave);
}

// Shared by the product and service lists: their NivCod may be absent when the file is not dated
// after its kind's FechaCorteNivel.
const QStringList kNivel{QStringLiteral("NivCod")};

// The tables of an update file's kind, without the header. The order here is the reading order
// that TablasArchivo keeps. Ninguna yields none, so only the header is checked.
std::vector<TablaArchivo> TablasActualizacion(TipoActualizacion tipo) {
    switch (tipo) {
    case TipoActualizacion::Ninguna: return {};
    case TipoActualizacion::Parametros:
        return {
            Llena("TblMovimientos", "MvsId I, MvsTip T, MvsSgs T, ClaNro I, MvsCla T, NomNro I, MvsNom T", "MvsId"),
            Llena("TblFinanciamiento", "FinId I, FinNom T, FinSgs T", "FinId"),
            Tabla("TblProgramas", "PrgId I, PrgNom T, PrgSgs T, PrgTip I", {}, false, "PrgId"),
            // Its rows replace the facility's version rows: an empty one would erase them.
            Llena("TblActualizaciones", "ActId I, ActNom T, ActAct F", "ActId"),
            Tabla("TblCargos", "CarId I, CarNom T", {}, false, "CarId"),
            Tabla("TblProfesiones", "ProId I, ProNom T", {}, false, "ProId"),
            Tabla("TblBotiquines", "BqsId I, BqsNom T, BqsSgs T", {}, false, "BqsId"),
            Tabla("TblNiveles", "NivCod T, NivNom T, NivSgs T", {}, false, "NivCod"),
            Tabla("TblProveedores", "ProId I, ProNom T, ProDir T, ProTel T, ProFax T, ProCor T, DepCod T", {}, false, "ProId"),
        };
    case TipoActualizacion::Medicamentos:
        return {Llena("TblMedicamentos", "MedCod T, MedNom T, MedFof T, MedCon T, MedCos C, NivCod T", "MedCod", kNivel)};
    case TipoActualizacion::Insumos:
        return {Llena("TblInsumos", "InsCod T, InsNom T, InsFof T, InsCon T, InsCos C, NivCod T", "InsCod", kNivel)};
    case TipoActualizacion::Reactivos:
        return {Llena("TblReactivos", "ReaCod T, ReaNom T, ReaFof T, ReaCon T, ReaCos C, NivCod T", "ReaCod", kNivel)};
    case TipoActualizacion::ServiciosFuente1:
    case TipoActualizacion::ServiciosPrograma: {
        // Both service kinds share the catalogue and the relation tables. Only ServiciosFuente1
        // adds groups and types, pushed between them, so the order is catalogue, groups, types,
        // relations.
        std::vector<TablaArchivo> r{Llena("TblPrestaciones",
                                          "PreCod T, PreTip I, FinId I, PrgId I, PreNom T, PreCos C, PreSts I, "
                                          "PreSbs I, GruCod I, TipCod I, NivCod T",
                                          "PreCod", kNivel)};
        if (tipo == TipoActualizacion::ServiciosFuente1) {
            r.push_back(Llena("TblGrupos", "GruCod I, GruNom T, GruSgs T", "GruCod"));
            r.push_back(Llena("TblTipos", "TipCod I, TipNom T, TipSgs T", "TipCod"));
        }
        // The relation tables are neither required to hold rows nor keyed, so an update with no
        // relations still passes.
        r.push_back(Tabla("TblRelPreMed", "PreCod T, MedCod T, FinId I, PrgId I"));
        r.push_back(Tabla("TblRelPreIns", "PreCod T, InsCod T, FinId I, PrgId I"));
        return r;
    }
    case TipoActualizacion::Diagnosticos: return {Llena("TblDiagnosticos", "DiaCod T, DiaNom T", "DiaCod")};
    case TipoActualizacion::Redes:
        return {
            Llena("TblEstablecimientos", "EstCod T, MunCod T, RedCod T, EstNom T, EstAre T, EstNiv T, EstTip T", "EstCod"),
            Llena("TblMunicipios", "MunCod T, ProCod T, MunNom T", "MunCod"),
            Llena("TblProvincias", "ProCod T, DepCod T, ProNom T", "ProCod"),
            Llena("TblDepartamentos", "DepCod T, DepNom T, DepSgs T", "DepCod"),
            Llena("TblRedes", "RedCod T, DepCod T, RedNom T", "RedCod"),
        };
    case TipoActualizacion::Equivalencias:
        // Several brands per medicine: codes repeat.
        return {Tabla("TblEquivalencias", "MedCod T, EquEmp T, EquReg T, EquNom T", {}, true)};
    case TipoActualizacion::Supervision:
        return {
            Llena("TblPreguntas", "PtaCod T, PtaTip I, PtaOrd I, PtaNom T, InsId I, RtaTip I, PtaPer I", "PtaCod"),
            Tabla("TblRespuestas", "RtaId I, RtaTip I, RtaOpc T", {}, true),
            Tabla("TblMonitoreos", "MonId I, MonTip I, MonNom T", {}, false, "MonId"),
            Tabla("TblMonitoreo", "MonId I, MonCod T"),
        };
    }
    // Reached only for a value outside the enum, giving no tables.
    return {};
}

// The kind's name as it appears in the refusal message built by AbrirArchivoIntercambio.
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
    // Three forms are tried in turn. First, ISO on the first ten characters, so "2012-09-01
    // 10:00:00" gives 2012-09-01. Then zero-padded "01/09/2012". Last, d/M/yyyy on the text before
    // the first space, which accepts "1/9/2012 00:00:00".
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
    // The programme's own PrgId is the code, so different programmes get different codes.
    case TipoActualizacion::ServiciosPrograma: return prgId;
    case TipoActualizacion::Diagnosticos: return 9;
    case TipoActualizacion::Redes: return 70;
    case TipoActualizacion::Equivalencias: return 8;
    case TipoActualizacion::Supervision: return 10;
    }
    return 0;
}

// Differs from CodigoActualizacion only where the version row id is not the header code: 60
// becomes 6, 40 becomes 4 and 70 becomes 7. Every other kind falls through, including
// ServiciosPrograma's prgId and Ninguna's 0.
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

// The invalid date returned for other kinds leaves exigirNivel false in AbrirArchivoIntercambio.
// This does no harm, since those kinds list no optional columns.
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
        // The header table comes first, so it is created and checked before the tables of the
        // kind.
        std::vector<TablaArchivo> r{Tabla("TblActualizacion", "ActCod I, ActNom T, ActFch F")};
        for (auto& t : TablasActualizacion(tipoActualizacion)) r.push_back(std::move(t));
        return r;
    }
    case TipoArchivo::Distribucion:
        return {
            Tabla("TblDistribucion", "DisDoc I, FinId I, PrgId I, DisFch F, DisCod T, DisObs T", {}, true),
            Tabla("TblEntrada",
                  "EntCod T, EntLot T, EntGen T, EntNac T, EntVto F, EntCan I, EntCos C, SelTip I, SelNom T, "
                  "SelFof T, SelCon T",
                  {}, true),
        };
    case TipoArchivo::Prescripcion:
        return {
            Tabla("TblReceta", "RecId I, RecTip I, FinId I, PrgSgs T, RecNro T, RecAte F, RecAlt F, PsrIde T", {}, true),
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
                  "PacFch F, PacCom T, Nidex I, CodMuOr T, CodEsOr T, CodEnt I, PacNac I",
                  {}, true),
        };
    }
    return {};
}

void CrearArchivoIntercambio(const QString& ruta, TipoArchivo tipo, TipoActualizacion tipoActualizacion) {
    // An existing path is refused before opening, so the cleanup below can never delete a file it
    // did not create.
    if (QFileInfo::exists(ruta)) throw ErrorBaseDatos(QStringLiteral("Ya existe ") + NombreParaUsuario(ruta));
    // Any failure, including one from Confirmar, removes the partly made file and rethrows. The
    // Conexion and Transaccion are scoped inside the try, so they are destroyed before the
    // removal.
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

// A linear search compared with MismoNombreSql. The pointer is into columnas, so it is valid only
// while this TablaArchivo and its vector stay unchanged.
const ColumnaEsquema* TablaArchivo::Columna(const QString& buscada) const {
    for (const auto& c : columnas)
        if (MismoNombreSql(c.nombre, buscada)) return &c;
    return nullptr;
}

bool ValorValido(const ColumnaEsquema& columna, const QString& valor) {
    // Surrounding spaces are ignored, so " 12 " passes as a whole number. Empty text fails the
    // integer, cost and date kinds, while text and hour columns accept anything.
    const QString t = valor.trimmed();
    bool ok = false;
    switch (columna.tipo) {
    case TipoColumna::Entero: t.toLongLong(&ok); return ok;
    case TipoColumna::Costo: {
        const double v = t.toDouble(&ok);
        // A text that converts to an infinite or NaN value is still refused.
        return ok && std::isfinite(v);
    }
    case TipoColumna::Fecha: return LeerFecha(t).isValid();
    case TipoColumna::Texto:
    case TipoColumna::Hora: return true;
    }
    return true;
}

// ---------------------------------------------------------------- ArchivoIntercambio

ArchivoIntercambio::ArchivoIntercambio(const QString& ruta, const LimitesArchivo& limites) : limites_(limites) {
    // A FIFO or a device at its name or a journal's would hold the program: refused unread.
    if (const QString motivo = MotivoArchivoNoComun(ruta); !motivo.isEmpty()) throw ErrorDiarioPendiente(ruta, motivo);
    // The checks run in order: a non-regular file first, then a missing file, then a pending
    // journal. The first and third throw ErrorDiarioPendiente, which AbrirArchivoIntercambio turns
    // into that error's own message.
    if (!QFileInfo(ruta).isFile()) throw ErrorBaseDatos(QStringLiteral("No existe el archivo ") + NombreParaUsuario(ruta));
    // Read as it stands, writing nothing beside it (no -wal nor -shm for a file in WAL mode):
    // changes a journal beside it still holds would be left out, so such a file is refused.
    if (TieneDiarioPendiente(ruta)) throw ErrorDiarioPendiente(ruta);
    // Lives only until the constructor returns, so it is in force while db_ is opened below.
    const AperturaInmutable inmutable;
    db_ = std::make_unique<Conexion>(ruta, Conexion::Modo::SoloLectura);
    // The per-value byte limit reaches the connection before any query runs.
    db_->ProtegerArchivoAjeno(limites_.largoValor);
}

ArchivoIntercambio::~ArchivoIntercambio() = default;

std::optional<QString> ArchivoIntercambio::ComprobarPaginas() {
    // The outer optional is empty until the first call. After that, even a sound (nullopt) result
    // is cached, so quick_check runs at most once per object, although both
    // AbrirArchivoIntercambio and VerificarEstructura call this.
    if (paginas_) return *paginas_;
    std::optional<QString> r;
    const qint64 tamano = QFileInfo(db_->Ruta()).size();
    // Size is tested first, so a file that is too large is refused without quick_check scanning
    // it. The >> 20 gives whole MB: a 600 MB file reports "600".
    if (tamano > limites_.bytesArchivo)
        r = QStringLiteral("El archivo es demasiado grande (%1 MB).").arg(tamano >> 20);
    else if (!db_->IntegraRapida())
        r = QStringLiteral("Sus páginas están dañadas.");
    paginas_ = r;
    return r;
}

// The name is bound as ?1, not spliced into the SQL. NOCASE matches the way SQLite names ignore
// case. A returned row makes the value valid.
bool ArchivoIntercambio::EsTabla(const QString& tabla) {
    // A virtual table (rootpage 0) runs a module's code to produce its rows: not a table either.
    return db_->Escalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND rootpage > 0 AND "
                                       "name = ?1 COLLATE NOCASE"),
                        {tabla})
        .isValid();
}

bool ArchivoIntercambio::TieneColumna(const QString& tabla, const QString& columna) {
    // EsTabla runs first, so ExisteColumna is never asked about a view or a virtual table.
    return EsTabla(tabla) && db_->ExisteColumna(tabla, columna);
}

void ArchivoIntercambio::ContarFila() {
    // The counter is incremented before the compare: with 500000 as the limit, the 500001st row
    // throws. The count covers every read of this object.
    if (++filas_ > limites_.filas) throw ErrorLimiteArchivo(QStringLiteral("Tiene más de %1 filas.").arg(limites_.filas));
}

void ArchivoIntercambio::ContarBytes(qint64 bytes) {
    // Sizes are measured as UTF-16 characters times two, not as file bytes, so a ten-character
    // value adds 20. The message shows the limit in KB: the default 128 MB gives 131072.
    bytes_ += bytes;
    if (bytes_ > limites_.bytes)
        throw ErrorLimiteArchivo(QStringLiteral("Tiene más datos de los que se pueden leer (%1 KB).").arg(limites_.bytes >> 10));
}

void ArchivoIntercambio::Leer(const QString& sql, const QVariantList& parametros,
                              const std::function<bool(const Consulta&)>& fila) {
    // Each row is counted before `fila` sees it, so the callback never receives a row past the
    // limits. A throw, whether from the counting or from `fila`, ends the read.
    Consulta q = db_->Consultar(sql, parametros);
    while (q.Siguiente()) {
        ContarFila();
        qint64 bytes = 0;
        // Every value is turned to text only to measure it. `fila` reads the values again through
        // q.
        for (int i = 0; i < q.Columnas(); ++i) bytes += q.Texto(i).size() * qint64(sizeof(QChar));
        ContarBytes(bytes);
        // Returning false stops early, and the rows left unread are not counted.
        if (!fila(q)) return;
    }
}

void ArchivoIntercambio::LeerTextos(const QString& sql, const QVariantList& parametros,
                                    const std::function<bool(QStringList& valores)>& fila) {
    Consulta q = db_->Consultar(sql, parametros);
    // The column count is taken once, since every row of the query has the same columns.
    const int columnas = q.Columnas();
    while (q.Siguiente()) {
        ContarFila();
        QStringList valores;
        valores.reserve(columnas);
        qint64 bytes = 0;
        for (int i = 0; i < columnas; ++i) {
            valores.append(q.Texto(i));
            bytes += valores.back().size() * qint64(sizeof(QChar));
        }
        // The texts are measured before `fila` may move them away.
        ContarBytes(bytes);
        if (!fila(valores)) return;
    }
}

std::optional<QString> ArchivoIntercambio::VerificarEstructura(TipoArchivo tipo, TipoActualizacion tipoActualizacion,
                                                                bool exigirNivel) {
    // A size or page fault is reported before any structure message.
    if (const auto paginas = ComprobarPaginas()) return paginas;
    const auto tablas = TablasArchivo(tipo, tipoActualizacion);
    for (const auto& tabla : tablas) {
        if (!EsTabla(tabla.nombre)) return QStringLiteral("No contiene la tabla %1.").arg(tabla.nombre);
        for (const auto& columna : tabla.columnas) {
            // Optional columns are skipped only when NivCod is not demanded. The name match
            // ignores case, as SQLite names do.
            if (!exigirNivel && tabla.opcionales.contains(columna.nombre, Qt::CaseInsensitive)) continue;
            if (!db_->ExisteColumna(tabla.nombre, columna.nombre))
                return QStringLiteral("La tabla %1 no contiene la columna %2.").arg(tabla.nombre, columna.nombre);
        }
    }
    // This second pass runs only after every table and column is found, so a missing column is
    // reported before an empty table. The table name spliced into the SQL comes from the fixed
    // layout and not from the file.
    for (const auto& tabla : tablas)
        if (tabla.llena && !db_->Escalar(QStringLiteral("SELECT 1 FROM ") + tabla.nombre + QStringLiteral(" LIMIT 1")).isValid())
            return QStringLiteral("La tabla %1 está vacía.").arg(tabla.nombre);
    return std::nullopt;
}

// ---------------------------------------------------------------- the check of every reader

std::unique_ptr<ArchivoIntercambio> AbrirArchivoIntercambio(const QString& ruta, TipoArchivo tipo, QString& rechazo,
                                                            TipoActualizacion tipoActualizacion) {
    // For a distribution file this reads "El archivo seleccionado no es un archivo de distribución
    // (*.dis) válido."
    const QString invalido = QStringLiteral("El archivo seleccionado no es %1 válido.").arg(NombreTipoArchivo(tipo));
    const QString ilegible = invalido + QStringLiteral("\nNo se pudo leer como base de datos.");
    // Cleared so that a returned file always comes with an empty rechazo.
    rechazo.clear();
    const QFileInfo info(ruta);
    if (ruta.isEmpty() || !info.exists() || !info.isFile()) {
        rechazo = QStringLiteral("No se encontró el archivo:\n") + ruta;
        return nullptr;
    }

    std::unique_ptr<ArchivoIntercambio> archivo;
    try {
        // Opened with the default limits of LimitesArchivo.
        archivo = std::make_unique<ArchivoIntercambio>(ruta);
    } catch (const ErrorDiarioPendiente& e) {
        // Caught before the ErrorBaseDatos handler, so the journal or file-type message is shown.
        // Any other open failure gives the generic unreadable text.
        rechazo = e.Mensaje();
        return nullptr;
    } catch (const ErrorBaseDatos&) {
        rechazo = ilegible;
        return nullptr;
    }

    try {
        // Older lists lack NivCod: it is demanded only of files dated after the cut-off.
        bool exigirNivel = false;
        const QDate corte = FechaCorteNivel(tipoActualizacion);
        // The header date is read only when the kind has a cut-off, ActFch exists in a real table
        // and the pages are sound. Otherwise exigirNivel stays false, and VerificarEstructura
        // reports any page fault itself.
        if (tipo == TipoArchivo::Actualizacion && corte.isValid() &&
            archivo->TieneColumna(QStringLiteral("TblActualizacion"), QStringLiteral("ActFch")) &&
            !archivo->ComprobarPaginas()) {
            QDate fecha;
            // Only the first header row is read. A missing or unparsable date keeps NivCod
            // optional.
            archivo->Leer(QStringLiteral("SELECT ActFch FROM TblActualizacion LIMIT 1"), {},
                          [&](const Consulta& q) {
                fecha = LeerFecha(q.Valor(0));
                return true;
            });
            // The test is strictly after the cut-off: a Medicamentos file dated 2012-01-01 is not
            // required to have NivCod, one dated 2012-01-02 is.
            exigirNivel = fecha.isValid() && fecha > corte;
        }
        if (const auto falta = archivo->VerificarEstructura(tipo, tipoActualizacion, exigirNivel)) {
            rechazo = invalido + QStringLiteral("\n") + *falta;
            return nullptr;
        }
    } catch (const ErrorBaseDatos&) {
        rechazo = ilegible;
        return nullptr;
    } catch (const std::bad_alloc&) {
        rechazo = ilegible;
        return nullptr;
    }
    return archivo;
}

std::optional<QString> VerificarArchivoIntercambio(const QString& ruta, TipoArchivo tipo,
                                                   TipoActualizacion tipoActualizacion) {
    QString rechazo;
    // The opened file is discarded at once, which closes it. Only the message matters here.
    if (AbrirArchivoIntercambio(ruta, tipo, rechazo, tipoActualizacion)) return std::nullopt;
    return rechazo;
}

} // namespace pluva
