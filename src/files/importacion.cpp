/*
 * Reads a patient list or a prescription file into tables of text, checks every row, and writes
 * the accepted rows into bdPrescripcion or a new bdExterna. LeerArchivoImportacion fills
 * ArchivoImportado with the tables, the rejected rows with their reasons and, per table, the
 * excluded row numbers; ImportarPrescripciones and ImportarListaExterna later write only the rows
 * SeImporta admits. Prescriptions are written in one transaction on bdPrescripcion and refused
 * while any is pending; the list is built at a temporary path, checked, and then put over
 * bdExterna. FijarGanchoListaExterna installs a callback run on the temporary list before its
 * check.
 */
#include "files/importacion.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <map>
#include <memory>

#include "core/archivos_ajenos.h"
#include "core/motivos.h"
#include "core/basedatos.h"
#include "core/conexiones_externas.h"
#include "core/fechas.h"
#include "core/rechazo.h"
#include "core/rutas.h"
#include "domain/paciente_leido.h"
#include "domain/prescripcion_leida.h"
#include "platform/reloj.h"
#include "schema/archivos_intercambio.h"

namespace pluva {

namespace {

// Empty unless FijarGanchoListaExterna sets it; ImportarListaExterna calls it with the temporary
// list after writing it and before checking it.
std::function<void(const QString&)> ganchoListaExterna;

const QString kNoPrescripcion = QStringLiteral("No se encuentra la Base de Datos (bdPrescripcion).");
const QString kNoExterna = QStringLiteral("No se encuentra la Base de Datos (bdExterna).");
const QString kPendientes = QStringLiteral("No se puede importar el archivo de prescripción mintras no se descargen o "
                                           "eliminen las prescripciones pendientes.");

// Rows between two progress reports.
constexpr int kFilasAviso = 512;

// Columns whose value may be missing (written as Null); every other whole number must be there.
bool EnteroOpcional(const QString& columna) {
    // An empty cell in these columns passes RevisarCelda and is bound as Null by ValorCelda.
    return columna == QLatin1String("Nidex") || columna == QLatin1String("CodEnt") || columna == QLatin1String("PacNac");
}

// Columns stored without leading and trailing blanks.
bool SeRecorta(const QString& columna) {
    // Only these text columns are trimmed by ValorCelda; any other text is stored with its blanks.
    static const QStringList recortadas{QStringLiteral("PacNom"), QStringLiteral("PacApe"), QStringLiteral("PacApm"),
                                        QStringLiteral("PacSex"), QStringLiteral("PacDom")};
    return recortadas.contains(columna);
}

// A value of the file as a reason shows it: short, on one line.
QString Mostrado(const QString& valor) {
    // Line breaks become spaces and anything over 20 characters is cut, e.g. a 25-character value
    // shows its first 20 followed by "...".
    QString t = valor;
    t.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t.size() > 20 ? t.left(20) + QStringLiteral("...") : t;
}

struct LimitesEntero {
    // Columns without limits of their own accept any value that fits a 32-bit int.
    qint64 minimo = INT_MIN;
    qint64 maximo = INT_MAX;
    QString fuera;  // the reason when out of range ("" : "no es un número entero")
};

LimitesEntero LimitesDe(const QString& columna) {
    // RecId, RecTip and FinId have narrower ranges and their own wording, e.g. RecTip 5 gives
    // "RecTip (5) no es 1, 2, 3 ni 4.".
    if (columna == QLatin1String("RecId")) return {1, INT_MAX, QStringLiteral("no es un número de prescripción (de 1 a 2147483647)")};
    if (columna == QLatin1String("RecTip")) return {1, 4, QStringLiteral("no es 1, 2, 3 ni 4")};
    if (columna == QLatin1String("FinId")) return {1, 3, QStringLiteral("no es 1, 2 ni 3")};
    return {};
}

// Why the cell cannot be imported ("" when it can). `fechaExigida`: an empty date is refused.
QString RevisarCelda(const ColumnaEsquema& c, const QString& valor, bool fechaExigida) {
    // Checks run on the trimmed value, while reasons show the value as read.
    const QString t = valor.trimmed();
    switch (c.tipo) {
    case TipoColumna::Entero: {
        // The value is first checked as a whole number at all, then against the column's limits,
        // so "abc" and "3000000000" get different reasons; the second, in a column with default
        // limits, "no cabe en un número entero".
        if (t.isEmpty()) return EnteroOpcional(c.nombre) ? QString() : c.nombre + QStringLiteral(" no tiene valor.");
        if (!EnteroEnRango(t, LLONG_MIN, LLONG_MAX))
            return c.nombre + QStringLiteral(" (") + Mostrado(valor) + QStringLiteral(") no es un número entero.");
        const LimitesEntero l = LimitesDe(c.nombre);
        if (!EnteroEnRango(t, l.minimo, l.maximo))
            return c.nombre + QStringLiteral(" (") + Mostrado(valor) + QStringLiteral(") ") +
                   (l.fuera.isEmpty() ? QStringLiteral("no cabe en un número entero") : l.fuera) + QLatin1Char('.');
        return QString();
    }
    case TipoColumna::Fecha:
        // An empty date is refused only when fechaExigida is set, which RevisarFilaEntera does for
        // prescriptions only.
        if (t.isEmpty()) return fechaExigida ? c.nombre + QStringLiteral(" no tiene fecha.") : QString();
        if (!FechaLeidaArchivo(t).isValid())
            return c.nombre + QStringLiteral(" (") + Mostrado(valor) + QStringLiteral(") no es una fecha.");
        return QString();
    // Columns of any other type are never refused.
    default: return QString();
    }
}

// The value bound for a cell that passed its check.
QVariant ValorCelda(const ColumnaEsquema& c, const QString& valor) {
    // Mirrors RevisarCelda: empty whole numbers and dates become Null, dates are bound in ISO
    // form, and text is Null only when empty after the optional trim, e.g. "  " is Null in PacNom
    // but bound as is in an untrimmed column.
    const QString t = valor.trimmed();
    switch (c.tipo) {
    case TipoColumna::Entero: {
        if (t.isEmpty()) return QVariant();
        qint64 v = 0;
        EnteroEnRango(t, LLONG_MIN, LLONG_MAX, &v);
        return v;
    }
    case TipoColumna::Fecha: return t.isEmpty() ? QVariant() : QVariant(FechaAIso(FechaLeidaArchivo(t)));
    default: {
        const QString texto = SeRecorta(c.nombre) ? t : valor;
        return texto.isEmpty() ? QVariant() : QVariant(texto);
    }
    }
}

std::vector<TablaArchivo> Disposicion(TipoImportacion tipo) {
    return TablasArchivo(tipo == TipoImportacion::Prescripciones ? TipoArchivo::Prescripcion : TipoArchivo::ListaPacientes);
}

// Placeholders follow the columns' order, e.g. columns A and B of T give "INSERT INTO T (A, B)
// VALUES (?1, ?2)"; callers bind ValorCelda in that same order.
QString SqlInsertar(const TablaArchivo& t) {
    QStringList columnas, marcas;
    for (int i = 0; i < int(t.columnas.size()); ++i) {
        columnas << t.columnas[i].nombre;
        marcas << QStringLiteral("?%1").arg(i + 1);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.nombre, columnas.join(QStringLiteral(", ")),
                                                                  marcas.join(QStringLiteral(", ")));
}

// ---- the checks of a file's rows

void Rechazar(ArchivoImportado& a, int tabla, int fila, const QString& motivo) {
    // Each rejection both records a reason and excludes the row; a row can collect several reasons
    // but is excluded once.
    a.rechazadas.push_back({tabla, fila, motivo});
    a.excluidas[tabla].insert(fila);
}

// The first bad cell of a row, or "".
QString RevisarFila(const TablaArchivo& t, const QStringList& fila, bool fechasExigidas) {
    // Missing cells read as empty strings through value(), so a short row is judged as one with
    // empty cells.
    for (int c = 0; c < int(t.columnas.size()); ++c) {
        const QString motivo = RevisarCelda(t.columnas[c], fila.value(c), fechasExigidas);
        if (!motivo.isEmpty()) return motivo;
    }
    return QString();
}

// A cell's value as a reason names it: "PreNro (0)", "RecNro sin valor".
QString Nombrada(const TablaImportada& t, const QStringList& fila, const QString& columna) {
    // indexOf gives -1 for an absent column, so its value reads empty and the reason says "sin
    // valor".
    const QString valor = fila.value(t.columnas.indexOf(columna)).trimmed();
    return valor.isEmpty() ? columna + QStringLiteral(" sin valor")
                           : columna + QStringLiteral(" (") + Mostrado(valor) + QLatin1Char(')');
}

// What the reader of the imported rows would refuse, as the reason of the row ("" when it
// takes it): the patient picker takes a patient of the list as the patient register takes
// typed data; dispensing takes a prescription whose rows all pass its checks.
QString RevisarFilaLectora(TipoImportacion tipo, const TablaImportada& t, const QStringList& fila, const QDate& hoy) {
    const auto celda = [&t, &fila](const char* columna) {
        return fila.value(t.columnas.indexOf(QLatin1String(columna))).trimmed();
    };
    if (tipo == TipoImportacion::Pacientes) {
        if (auto columna = RevisarPacienteLeido(PacienteDeFila(t.columnas, fila), hoy))
            return Nombrada(t, fila, *columna) + QStringLiteral(" no es válido para el registro de pacientes.");
        return QString();
    }
    std::optional<FallaPrescripcion> falla;
    // Each prescription table has its own reader check; a table of any other name passes.
    if (t.nombre == QLatin1String("TblReceta")) {
        falla = RevisarRecetaLeida(
            {celda("RecTip"), celda("FinId"), celda("PrgSgs"), celda("RecNro"), celda("RecAte"), celda("RecAlt")});
    } else if (t.nombre == QLatin1String("TblPrestaciones")) {
        falla = RevisarPrestacionLeida(celda("PreNro"));
    } else if (t.nombre == QLatin1String("TblSuministros")) {
        falla = RevisarSuministroLeido(celda("SumRec"));
    } else if (t.nombre == QLatin1String("TblPacientes")) {
        falla = RevisarPacientePrescrito(PacienteDeFila(t.columnas, fila), hoy);
    }
    return falla ? Nombrada(t, fila, falla->columna) + QStringLiteral(": ") + falla->razon : QString();
}

// Why a row of prescriptions would not fit in bdPrescripcion.mdb ("" when it fits): its
// connection takes no row longer than the limit of a file from outside, and one value near
// that limit would fail the whole import. The row counts the bytes of the values it binds
// and at most 9 more for each (its place in the row's header), naming its longest value.
QString RevisarLargoFila(const TablaArchivo& t, const TablaImportada& tabla, const QStringList& fila) {
    // Starts at 9 for the row's header; each integer or Null counts 8 bytes and each text 3 per
    // character (its UTF-8 size when over 1024 characters), plus 9 per value. E.g. one integer and
    // one 10-character text: 9 + 17 + 39 = 65 bytes.
    qint64 bytes = 9;
    int mayor = -1;
    qint64 bytesMayor = -1;
    for (int c = 0; c < int(t.columnas.size()); ++c) {
        const QVariant v = ValorCelda(t.columnas[c], fila.value(c));
        qint64 b = 8;
        if (v.typeId() == QMetaType::QString) {
            const QString texto = v.toString();
            // Three bytes a character bound the short ones.
            b = texto.size() <= 1024 ? 3 * texto.size() : texto.toUtf8().size();
        }
        bytes += b + 9;
        if (b > bytesMayor) {
            bytesMayor = b;
            mayor = c;
        }
    }
    // A row within LimitesArchivo's value limit passes, as does a table without columns.
    if (bytes <= LimitesArchivo{}.largoValor || mayor < 0) return QString();
    return Nombrada(tabla, fila, t.columnas[mayor].nombre) +
           QStringLiteral(": valor demasiado largo para el archivo de prescripciones.");
}

// The import's own checks of a row, then its reader's.
QString RevisarFilaEntera(TipoImportacion tipo, const TablaArchivo& d, const TablaImportada& t, const QStringList& fila,
                          const QDate& hoy) {
    // Own checks come first: the length is only measured for prescription rows whose cells passed,
    // and the reader's checks run only when both found nothing, so a row gets one reason here.
    const bool prescripciones = tipo == TipoImportacion::Prescripciones;
    QString motivo = RevisarFila(d, fila, prescripciones);
    if (motivo.isEmpty() && prescripciones) motivo = RevisarLargoFila(d, t, fila);
    return motivo.isEmpty() ? RevisarFilaLectora(tipo, t, fila, hoy) : motivo;
}

void RevisarPacientes(ArchivoImportado& a, const std::vector<TablaArchivo>& disposicion, const QDate& hoy) {
    // A list has a single table; each bad row is rejected on its own, with no effect on the
    // others.
    const auto& tabla = a.tablas[0];
    for (int f = 0; f < int(tabla.filas.size()); ++f) {
        const QString motivo = RevisarFilaEntera(TipoImportacion::Pacientes, disposicion[0], tabla, tabla.filas[f], hoy);
        if (!motivo.isEmpty()) Rechazar(a, 0, f, motivo);
    }
}

void RevisarPrescripciones(ArchivoImportado& a, const std::vector<TablaArchivo>& disposicion, const QDate& hoy) {
    // Prescriptions by RecId (whole numbers only), with their rows in TblReceta.
    std::map<qint64, std::vector<int>> recetas;
    // RecId is the first column of every prescription table; a row whose RecId is not a whole
    // number from 1 to 2147483647 belongs to no prescription.
    const auto recId = [](const QStringList& fila, qint64& id) { return EnteroEnRango(fila.value(0), 1, INT_MAX, &id); };
    const auto& receta = a.tablas[0];
    for (int f = 0; f < int(receta.filas.size()); ++f) {
        qint64 id = 0;
        const QString motivo = RevisarFilaEntera(TipoImportacion::Prescripciones, disposicion[0], receta, receta.filas[f], hoy);
        // A bad TblReceta row with a readable RecId excludes its whole prescription; one without a
        // readable RecId is only rejected itself.
        if (recId(receta.filas[f], id)) {
            recetas[id].push_back(f);
            if (!motivo.isEmpty()) a.recetasExcluidas.insert(id);
        }
        if (!motivo.isEmpty()) Rechazar(a, 0, f, motivo);
    }
    // A RecId on two or more TblReceta rows excludes the prescription; rows already rejected for
    // their own data get no second reason.
    for (const auto& [id, filas] : recetas) {
        if (filas.size() < 2) continue;
        a.recetasExcluidas.insert(id);
        for (int f : filas)
            if (!a.excluidas[0].count(f))
                Rechazar(a, 0, f, QStringLiteral("RecId (%1) está repetido en TblReceta.").arg(id));
    }
    // The rows of the other three tables belong to one prescription of TblReceta.
    std::map<qint64, std::vector<int>> conPaciente;
    for (int t = 1; t < int(a.tablas.size()); ++t) {
        const auto& tabla = a.tablas[t];
        std::map<qint64, std::vector<int>> porReceta;
        for (int f = 0; f < int(tabla.filas.size()); ++f) {
            const QString motivo = RevisarFilaEntera(TipoImportacion::Prescripciones, disposicion[t], tabla, tabla.filas[f], hoy);
            qint64 id = 0;
            const bool conId = recId(tabla.filas[f], id);
            // A bad row in the other tables excludes its prescription when its RecId can be read.
            if (!motivo.isEmpty()) {
                Rechazar(a, t, f, motivo);
                if (conId) a.recetasExcluidas.insert(id);
                continue;
            }
            // A row whose RecId is not among TblReceta's prescriptions is rejected alone.
            if (!recetas.count(id)) {
                Rechazar(a, t, f, QStringLiteral("RecId (%1) no es una prescripción de TblReceta.").arg(id));
                continue;
            }
            porReceta[id].push_back(f);
        }
        // One patient per prescription.
        if (tabla.nombre == QLatin1String("TblPacientes")) {
            for (const auto& [id, filas] : porReceta) {
                if (filas.size() < 2) continue;
                a.recetasExcluidas.insert(id);
                for (int f : filas)
                    Rechazar(a, t, f, QStringLiteral("RecId (%1) tiene más de un paciente en TblPacientes.").arg(id));
            }
            // An absent TblPacientes is kept as an empty table, so conPaciente stays empty and
            // every prescription not yet excluded is then rejected for lacking its patient.
            conPaciente = std::move(porReceta);
        }
    }
    // Dispensing takes no prescription without its patient (a patient row refused for its
    // own data has left its prescription out already).
    for (const auto& [id, filas] : recetas) {
        if (a.recetasExcluidas.count(id) || conPaciente.count(id)) continue;
        a.recetasExcluidas.insert(id);
        // Each row of a prescription without a patient gets the reason from
        // PrescripcionSinPaciente, with its RecId in place of the cell value.
        const FallaPrescripcion falla = PrescripcionSinPaciente();
        for (int f : filas)
            Rechazar(a, 0, f, QStringLiteral("%1 (%2): %3").arg(falla.columna).arg(id).arg(falla.razon));
    }
    // A prescription left out goes with every row of it.
    for (int t = 0; t < int(a.tablas.size()); ++t) {
        const auto& tabla = a.tablas[t];
        for (int f = 0; f < int(tabla.filas.size()); ++f) {
            qint64 id = 0;
            if (recId(tabla.filas[f], id) && a.recetasExcluidas.count(id)) a.excluidas[t].insert(f);
        }
    }
    // Reasons were gathered in several passes; the stable sort orders them by table and row while
    // keeping the order of reasons within one row.
    std::stable_sort(a.rechazadas.begin(), a.rechazadas.end(), [](const FilaRechazada& x, const FilaRechazada& y) {
        return x.tabla != y.tabla ? x.tabla < y.tabla : x.fila < y.fila;
    });
}

// bdPrescripcion.mdb read as a file from outside: sound pages, the four tables with the
// columns the import writes, nothing but tables and indexes (the dispensing save refuses a
// file with more), and UTF-8 (the save attaches it to the facility's database).
std::unique_ptr<ArchivoIntercambio> AbrirBasePrescripciones(QString* porque) {
    // Returns null with the reason in porque; the checks run in order and the first failure is the
    // one reported.
    auto rechazar = [porque](const QString& razon) {
        if (porque) *porque = razon;
        return nullptr;
    };
    const QString ruta = RutaPrograma(ArchivoPrescripcion);
    if (!QFileInfo(ruta).isFile()) return rechazar(QStringLiteral("No existe el archivo ") + NombreParaUsuario(ruta) + QLatin1Char('.'));
    try {
        auto base = std::make_unique<ArchivoIntercambio>(ruta);
        if (auto paginas = base->ComprobarPaginas()) return rechazar(*paginas);
        for (const auto& t : TablasArchivo(TipoArchivo::Prescripcion)) {
            if (!base->EsTabla(t.nombre)) return rechazar(QStringLiteral("No contiene la tabla %1.").arg(t.nombre));
            for (const auto& c : t.columnas)
                if (!base->TieneColumna(t.nombre, c.nombre))
                    return rechazar(QStringLiteral("La tabla %1 no contiene la columna %2.").arg(t.nombre, c.nombre));
        }
        if (base->Db().Escalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type NOT IN ('table', 'index') LIMIT 1")).isValid())
            return rechazar(QStringLiteral("El archivo de prescripciones contiene más que tablas."));
        if (base->Db().Escalar(QStringLiteral("PRAGMA encoding")).toString() != QLatin1String("UTF-8"))
            return rechazar(QStringLiteral("El archivo no está codificado en UTF-8."));
        return base;
    } catch (const ErrorDiarioPendiente& e) {
        return rechazar(e.Mensaje());
    } catch (const std::exception&) {
        return rechazar(QStringLiteral("No se pudo leer como base de datos."));
    }
}

// RecId is cast so text values compare as numbers; max over an empty table is Null, which
// UltimaPrescripcionPendiente reads as 0.
constexpr const char* kUltimaPendiente = "SELECT max(CAST(RecId AS INTEGER)) FROM TblReceta";

// bdPrescripcion.mdb checked, then opened for writing with the defences of a file from
// outside (none of its triggers runs, nothing attached).
std::unique_ptr<Conexion> AbrirBasePrescripcionesEscritura() {
    QString porque;
    // The full read-only check runs before the write connection is opened, and its reason is added
    // to the refusal.
    if (!AbrirBasePrescripciones(&porque)) throw Rechazo(kNoPrescripcion + QLatin1Char('\n') + porque, TipoRechazo::Error);
    auto db = AbrirConexionPrescripcion();
    if (!db) throw Rechazo(kNoPrescripcion, TipoRechazo::Error);
    db->ProtegerArchivoAjeno(LimitesArchivo{}.largoValor);
    return db;
}

// Inside the transaction: the file read when it was checked may have been replaced since.
void RevisarBaseAbierta(Conexion& db) {
    if (db.Escalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type NOT IN ('table', 'index') LIMIT 1")).isValid())
        throw Rechazo(kNoPrescripcion + QStringLiteral("\nEl archivo de prescripciones contiene más que tablas."),
                      TipoRechazo::Error);
}

} // namespace

// ---------------------------------------------------------------- the file

bool ArchivoImportado::SeImporta(int tabla, int fila) const {
    // A table index outside excluidas is never imported.
    return tabla >= 0 && tabla < int(excluidas.size()) && !excluidas[tabla].count(fila);
}

int ArchivoImportado::Importables() const {
    if (tablas.empty()) return 0;
    // Counts the first table only, e.g. 10 TblReceta rows with 3 excluded give 7; rows of the
    // other tables do not count.
    return int(tablas[0].filas.size()) - int(excluidas.empty() ? 0 : excluidas[0].size());
}

QStringList ArchivoImportado::Motivos(int maximo) const {
    QStringList r;
    for (const FilaRechazada& f : rechazadas) {
        // At most maximo lines plus one summary, rows numbered from 1: with maximo 3 and 5
        // rejected rows, three lines and "... y 2 más.".
        if (r.size() == maximo) {
            r << QStringLiteral("... y %1 más.").arg(int(rechazadas.size()) - maximo);
            break;
        }
        r << QStringLiteral("%1, fila %2: %3").arg(tablas[f.tabla].nombre).arg(f.fila + 1).arg(f.motivo);
    }
    return r;
}

std::vector<GrillaImportacion> GrillasImportacion(TipoImportacion tipo) {
    // The patient grid is shared: it is the only grid of a list and the fourth of a prescription
    // file; the three prescription grids give every column the same width.
    GrillaImportacion pacientes{
        {QStringLiteral("PacCod"), QStringLiteral("PacOtr"), QStringLiteral("PacNom"), QStringLiteral("PacApe"),
         QStringLiteral("PacApm"), QStringLiteral("PacSex"), QStringLiteral("PacIde"), QStringLiteral("PacExp"),
         QStringLiteral("PacDom"), QStringLiteral("PacNac"), QStringLiteral("PacCom"), QStringLiteral("PacNid"),
         QStringLiteral("CodMun"), QStringLiteral("CodEst"), QStringLiteral("CodEnt"), QStringLiteral("CodPai")},
        {800, 800, 2000, 2000, 2000, 500, 1000, 500, 800, 950, 800, 800, 800, 800, 800, 800}};
    if (tipo == TipoImportacion::Pacientes) return {pacientes};
    return {
        {{QStringLiteral("RecId"), QStringLiteral("RecTip"), QStringLiteral("FinId"), QStringLiteral("PrgId"),
          QStringLiteral("RecNro"), QStringLiteral("RecAte"), QStringLiteral("RecAlt"), QStringLiteral("PsrId")},
         std::vector<int>(8, 1000)},
        {{QStringLiteral("RecId"), QStringLiteral("PreCod"), QStringLiteral("PreNue"), QStringLiteral("PreRep"),
          QStringLiteral("PreNro")},
         std::vector<int>(5, 1000)},
        {{QStringLiteral("RecId"), QStringLiteral("SumCod"), QStringLiteral("SumRec")}, std::vector<int>(3, 1000)},
        pacientes,
    };
}

std::optional<ArchivoImportado> LeerArchivoImportacion(TipoImportacion tipo, const QString& ruta, QString* porque,
                                                        const AvisoCopia& aviso) {
    auto rechazar = [porque](const QString& razon) -> std::optional<ArchivoImportado> {
        if (porque) *porque = razon;
        return std::nullopt;
    };
    if (!QFileInfo(ruta).isFile()) return rechazar(QStringLiteral("No existe el archivo."));
    const auto disposicion = Disposicion(tipo);
    ArchivoImportado a;
    a.tipo = tipo;
    a.ruta = ruta;
    try {
        ArchivoIntercambio archivo(ruta);
        if (auto paginas = archivo.ComprobarPaginas()) return rechazar(*paginas);
        for (int t = 0; t < int(disposicion.size()); ++t) {
            const TablaArchivo& d = disposicion[t];
            TablaImportada tabla;
            tabla.nombre = d.nombre;
            for (const auto& c : d.columnas) tabla.columnas << c.nombre;
            if (!archivo.EsTabla(d.nombre)) {
                // Something else under the table's name (a view runs the file's own SQL).
                if (archivo.Db().Escalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?1 COLLATE NOCASE"),
                                         {d.nombre}).isValid())
                    return rechazar(QStringLiteral("%1 no es una tabla.").arg(d.nombre));
                // Only the first table is needed: a prescription file may come without the others.
                if (t == 0) return rechazar(QStringLiteral("No contiene la tabla %1.").arg(d.nombre));
                // The absent table is kept empty, with presente false, so table positions always
                // match the layout and RevisarPrescripciones can index them.
                a.tablas.push_back(tabla);
                continue;
            }
            // Every expected column must exist; extra columns are never read, since the query
            // names only the expected ones.
            for (const auto& c : d.columnas)
                if (!archivo.TieneColumna(d.nombre, c.nombre))
                    return rechazar(QStringLiteral("La tabla %1 no contiene la columna %2.").arg(d.nombre, c.nombre));
            tabla.presente = true;
            const QString sql = QStringLiteral("SELECT a.") + tabla.columnas.join(QStringLiteral(", a.")) +
                                QStringLiteral(" FROM ") + d.nombre + QStringLiteral(" AS a");
            const int n = tabla.columnas.size();
            // Progress in whole percent per table: with four tables, table 1 reports 25 every 4096
            // rows read and 50 when done.
            const int hecho = 100 * t / int(disposicion.size());
            archivo.Leer(sql, {}, [&tabla, n, &aviso, hecho](const Consulta& q) {
                QStringList fila;
                fila.reserve(n);
                // Every cell is read as text; types are judged later by RevisarCelda.
                for (int i = 0; i < n; ++i) fila << q.Texto(i);
                tabla.filas.push_back(std::move(fila));
                if (aviso && tabla.filas.size() % 4096 == 0) aviso(hecho);
                return true;
            });
            a.tablas.push_back(std::move(tabla));
            if (aviso) aviso(100 * (t + 1) / int(disposicion.size()));
        }
    } catch (const ErrorLimiteArchivo& e) {
        return rechazar(e.Mensaje());
    } catch (const ErrorDiarioPendiente& e) {
        return rechazar(e.Mensaje());
    } catch (const std::exception&) {
        return rechazar(QStringLiteral("No se pudo leer como base de datos."));
    }
    // excluidas needs one set per table before the checks, since Rechazar inserts by table index.
    a.excluidas.assign(a.tablas.size(), {});
    if (tipo == TipoImportacion::Pacientes) {
        RevisarPacientes(a, disposicion, Hoy());
    } else {
        RevisarPrescripciones(a, disposicion, Hoy());
        // The latest valid date of the sixth column over all TblReceta rows, excluded ones
        // included, is what the window shows.
        for (const QStringList& fila : a.tablas[0].filas) {
            const QDate d = FechaLeidaArchivo(fila.value(5));
            if (d.isValid() && (!a.ultimaAtencion.isValid() || d > a.ultimaAtencion)) a.ultimaAtencion = d;
        }
    }
    return a;
}

// ---------------------------------------------------------------- bdPrescripcion.mdb

std::optional<qint64> UltimaPrescripcionPendiente(QString* porque) {
    auto base = AbrirBasePrescripciones(porque);
    if (!base) return std::nullopt;
    qint64 ultimo = 0;
    try {
        // The callback returns false to stop after the aggregate's single row.
        base->Leer(QLatin1String(kUltimaPendiente), {}, [&ultimo](const Consulta& q) {
            ultimo = q.EsNulo(0) ? 0 : q.Entero(0);
            return false;
        });
    } catch (const std::exception&) {
        if (porque) *porque = QStringLiteral("No se pudo leer el archivo de prescripciones.");
        return std::nullopt;
    }
    // Negative maxima are reported as 0, so only a RecId of 1 or more counts as pending.
    return std::max<qint64>(ultimo, 0);
}

// TblPacientes is left as it is here; ImportarPrescripciones removes patients without a
// prescription when it starts.
void EliminarPrescripcionesPendientes() {
    auto db = AbrirBasePrescripcionesEscritura();
    Transaccion t(*db);
    RevisarBaseAbierta(*db);
    for (const char* tabla : {"TblPrestaciones", "TblSuministros", "TblReceta"})
        db->Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
    t.Confirmar();
}

int ImportarPrescripciones(const ArchivoImportado& archivo, const AvisoCopia& aviso) {
    // A list handed to the prescription import is refused as a system error.
    if (archivo.tipo != TipoImportacion::Prescripciones) throw Rechazo::ErrorSistema();
    const auto disposicion = Disposicion(TipoImportacion::Prescripciones);
    qint64 total = 0, hechas = 0;
    // total counts every row, excluded ones included, so progress advances over skipped rows too;
    // rows reach at most 95 and 100 comes only after the commit. E.g. with 2048 rows, row 1024
    // reports 47.
    for (const auto& t : archivo.tablas) total += qint64(t.filas.size());
    auto db = AbrirBasePrescripcionesEscritura();
    Transaccion tr(*db);
    RevisarBaseAbierta(*db);
    // Checked again inside the transaction, since the file may have gained prescriptions after
    // "&Nuevo" asked.
    if (db->Escalar(QLatin1String(kUltimaPendiente)).toLongLong() >= 1) throw Rechazo(kPendientes);
    // Patients left by prescriptions dispensed or deleted: a RecId used again must not find them.
    db->Ejecutar(QStringLiteral("DELETE FROM TblPacientes WHERE NOT EXISTS "
                                "(SELECT 1 FROM TblReceta AS r WHERE r.RecId = TblPacientes.RecId)"));
    for (int t = 0; t < int(archivo.tablas.size()) && t < int(disposicion.size()); ++t) {
        const TablaImportada& tabla = archivo.tablas[t];
        const TablaArchivo& d = disposicion[t];
        const QString sql = SqlInsertar(d);
        for (int f = 0; f < int(tabla.filas.size()); ++f, ++hechas) {
            if (aviso && hechas % kFilasAviso == 0) aviso(int(95 * hechas / std::max<qint64>(total, 1)));
            if (!archivo.SeImporta(t, f)) continue;
            QVariantList valores;
            for (int c = 0; c < int(d.columnas.size()); ++c) valores << ValorCelda(d.columnas[c], tabla.filas[f].value(c));
            db->Ejecutar(sql, valores);
        }
    }
    tr.Confirmar();
    if (aviso) aviso(100);
    // The count returned is of importable TblReceta rows, not of the rows written across all
    // tables.
    return archivo.Importables();
}

// ---------------------------------------------------------------- bdExterna.mdb

bool ExisteBaseExterna(QString* porque) {
    // Only existence and a successful opening are checked; the contents are not looked at, since
    // the import replaces the whole file.
    const QString ruta = RutaPrograma(ArchivoExterna);
    if (!QFileInfo(ruta).isFile()) {
        if (porque) *porque = QStringLiteral("No existe el archivo ") + NombreParaUsuario(ruta) + QLatin1Char('.');
        return false;
    }
    try {
        ArchivoIntercambio externa(ruta);
        return true;
    } catch (const ErrorDiarioPendiente& e) {
        if (porque) *porque = e.Mensaje();
        return false;
    } catch (const std::exception&) {
        if (porque) *porque = QStringLiteral("No se pudo leer como base de datos.");
        return false;
    }
}

QString RutaTemporalListaExterna() { return RutaTemporalCopia(RutaPrograma(ArchivoExterna)); }

int ImportarListaExterna(const ArchivoImportado& archivo, const AvisoCopia& aviso) {
    if (archivo.tipo != TipoImportacion::Pacientes || archivo.tablas.empty()) throw Rechazo::ErrorSistema();
    const QString destino = RutaPrograma(ArchivoExterna);
    QString porque;
    if (!ExisteBaseExterna(&porque)) throw Rechazo(kNoExterna + QLatin1Char('\n') + porque, TipoRechazo::Error);
    const QString temporal = RutaTemporalListaExterna();
    // Named in the copies in progress, so that a program killed half-way has it removed at
    // the next start; and removed on every way out but the rename.
    const CopiaAnotada anotada(temporal);
    if (!anotada.Anotada()) throw ErrorBaseDatos(anotada.Motivo());
    // Removes the temporary file and its journals on every exit, exceptions included, until
    // colocado is set after the replacement.
    struct Borrador {
        QString ruta;
        bool colocado = false;
        ~Borrador() {
            if (colocado) return;
            QFile::remove(ruta);
            EliminarDiarios(ruta);
        }
    } borrador{temporal};
    // A leftover from an earlier run is removed first; if it cannot be, the import stops before
    // writing anything.
    QFile::remove(temporal);
    EliminarDiarios(temporal);
    if (QFileInfo::exists(temporal))
        throw ErrorBaseDatos(QStringLiteral("No se pudo quitar el archivo ") + temporal + QLatin1Char('.'));

    const TablaArchivo d = Disposicion(TipoImportacion::Pacientes).front();
    const TablaImportada& tabla = archivo.tablas.front();
    int escritas = 0;
    CrearArchivoIntercambio(temporal, TipoArchivo::ListaPacientes);
    {
        Conexion db(temporal);
        Transaccion t(db);
        const QString sql = SqlInsertar(d);
        const int total = int(tabla.filas.size());
        // Writing covers progress 0 to 80, reported every kFilasAviso rows; excluded rows are
        // skipped but still counted.
        for (int f = 0; f < total; ++f) {
            if (aviso && f % kFilasAviso == 0) aviso(80 * f / std::max(total, 1));
            if (!archivo.SeImporta(0, f)) continue;
            QVariantList valores;
            for (int c = 0; c < int(d.columnas.size()); ++c) valores << ValorCelda(d.columnas[c], tabla.filas[f].value(c));
            db.Ejecutar(sql, valores);
            ++escritas;
        }
        t.Confirmar();
    }
    if (ganchoListaExterna) ganchoListaExterna(temporal);
    // The new list is checked as any list from outside before it takes the old one's place.
    {
        ArchivoIntercambio nueva(temporal);
        if (auto falta = nueva.VerificarEstructura(TipoArchivo::ListaPacientes, TipoActualizacion::Ninguna, true))
            throw ErrorBaseDatos(QStringLiteral("La nueva lista externa no pasó la verificación.\n") + *falta);
        // The count must equal the rows written, so a file changed after writing, e.g. by the
        // hook, is refused.
        if (nueva.Db().Escalar(QStringLiteral("SELECT count(*) FROM TblPacientes")).toLongLong() != escritas)
            throw ErrorBaseDatos(QStringLiteral("La nueva lista externa no pasó la verificación."));
    }
    if (aviso) aviso(90);
    // The new file is flushed to disk before it replaces the old one.
    if (!Sincronizar(temporal))
        throw ErrorBaseDatos(QStringLiteral("No se pudo escribir en el disco la copia de ") + NombreParaUsuario(destino) + QLatin1Char('.'));
    // A journal left beside the old list would be played into the new one at its next opening.
    if (!EliminarDiarios(destino)) {
        // Another name of a file at a journal's name is left as it is, and said.
        const QString motivo = MotivoArchivoNoComun(destino);
        throw ErrorBaseDatos(motivo.isEmpty() ? QStringLiteral("No se pudo quitar el diario de ") + NombreParaUsuario(destino) +
                                                    QLatin1Char('.')
                                              : motivo);
    }
    // Only after a successful replacement does Borrador stop removing the temporary file.
    if (!ReemplazarArchivo(temporal, destino))
        throw ErrorBaseDatos(QStringLiteral("No se pudo reemplazar el archivo ") + NombreParaUsuario(destino) + QLatin1Char('.'));
    borrador.colocado = true;
    // The folder is flushed so that the rename itself reaches the disk.
    Sincronizar(QFileInfo(destino).absolutePath(), true);
    if (aviso) aviso(100);
    // Returns the rows written, which the count check has already matched against the file.
    return escritas;
}

// Replaces any earlier hook; an empty function turns the call off.
void FijarGanchoListaExterna(std::function<void(const QString& temporal)> gancho) {
    ganchoListaExterna = std::move(gancho);
}

} // namespace pluva
