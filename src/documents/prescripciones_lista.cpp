#include "documents/prescripciones_lista.h"

#include "core/basedatos.h"
#include "core/conexiones_externas.h"
#include "core/fechas.h"
#include "schema/archivos_intercambio.h"
#include "schema/prescripciones.h"

#include <algorithm>
#include <vector>

namespace pluva {

namespace {

const QString kNoSeLee = QStringLiteral("No se pudo leer el archivo de prescripciones (bdPrescripcion.mdb).");

// The list reads each value of a row up to this many bytes, so that a row with a longer one
// is measured and left out instead of failing the whole read.
constexpr int kLargoLeido = 64 << 20;
// Characters a shown value may have; a row with a longer one is not listed.
constexpr int kLargoMostrado = 200;

} // namespace

const QStringList& ColumnasBusquedaPrescripciones() {
    static const QStringList columnas = {QStringLiteral("Nº Doc."), QStringLiteral("Otro Reg."), QStringLiteral("Paciente")};
    return columnas;
}

QString TextoTipoReceta(const QString& codigo) {
    static const QStringList tipos = {QStringLiteral("AMB"), QStringLiteral("INT"), QStringLiteral("ODO"), QStringLiteral("ESP")};
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 4 ? tipos.at(n - 1) : codigo;
}

QString MensajePrescripcionesIlegibles(const QStringList& rechazadas) {
    return QStringLiteral("Las siguientes prescripciones (VOTRA) tienen datos que no se pueden mostrar y no se "
                          "listan (Id): ") +
           rechazadas.join(QStringLiteral(", ")) + QLatin1Char('.');
}

std::optional<FilasLista> ListarPrescripciones(const QString& clave, const QString& siglaPrograma,
                                                    const BusquedaLista& b, QString* error, QStringList* rechazadas,
                                                    const std::function<void()>& aviso) {
    // Every shown value is cut to what a cell can show and measured: a row with a longer
    // value is listed as refused, never read whole into the list.
    const QString largo = QString::number(kLargoMostrado);
    auto corto = [&largo](const char* columna) {
        return QStringLiteral("substr(%1, 1, %2)").arg(QLatin1String(columna), largo);
    };
    QStringList medida;
    for (const char* columna : {"a.RecId", "a.RecNro", "a.RecTip", "b.PacOtr", "a.RecAte", "b.PacNom", "b.PacApe", "b.PacApm"})
        medida << QStringLiteral("COALESCE(length(%1), 0)").arg(QLatin1String(columna));
    const QString medidas = medida.join(QStringLiteral(", "));
    Sentencia s{QStringLiteral("SELECT a.RecId, %1, %2, %3, %4, "
                               "COALESCE(%5, '') || ' ' || COALESCE(%6, '') || ' ' || COALESCE(%7, ''), "
                               "(max(%8) > %9) "
                               "FROM TblReceta AS a, TblPacientes AS b WHERE a.RecId = b.RecId ")
                    .arg(corto("a.RecNro"), corto("a.RecTip"), corto("b.PacOtr"), corto("a.RecAte"), corto("b.PacNom"),
                         corto("b.PacApe"), corto("b.PacApm"), medidas, largo),
                {}};
    Condiciones w;
    if (clave == QLatin1String("UsoRrs")) w.Fija(QStringLiteral("AND a.FinId = 1 "));
    else if (clave == QLatin1String("UsoRrp")) w.Fija(QStringLiteral("AND a.FinId = 2 AND a.PrgSgs = ? "), {siglaPrograma});
    else if (clave == QLatin1String("UsoRrv")) w.Fija(QStringLiteral("AND a.FinId = 3 "));
    if (b.activa) {
        if (b.columna == QStringLiteral("Nº Doc.")) {
            if (b.automatica) w.Prefijo(QStringLiteral("a.RecNro"), b.texto);
            else w.Exacta(QStringLiteral("a.RecNro"), b.texto);
        } else if (b.columna == QLatin1String("Otro Reg.")) {
            w.Prefijo(QStringLiteral("b.PacOtr"), b.texto);
        } else if (b.columna == QLatin1String("Paciente")) {
            w.Prefijo(QStringLiteral("b.PacNom"), b.texto);
        }
    }
    Agregar(s, w);

    QString porque;
    auto archivo = AbrirArchivoPrescripciones(&porque, kLargoLeido);
    if (!archivo) {
        if (error) *error = kNoSeLee + QLatin1Char('\n') + porque;
        return std::nullopt;
    }
    // Lowest RecId first. The file has no index on RecId: SQLite would sort every joined
    // row, texts and all. When every RecId is a whole number (as the sender writes them)
    // the rows are read as they come and put in order here by that number, the same order
    // (rows of one RecId keep the order they were read in). Another kind of value (a text,
    // a decimal) is ordered as SQLite orders it, by the statement.
    struct Leida {
        qint64 recId;
        QStringList fila;  // empty for a row left out
        QString rechazo;
    };
    std::vector<Leida> leidas;
    bool enOrden = true;
    if (rechazadas) rechazadas->clear();
    try {
        const bool otrosValores =
            archivo->Db()
                .Escalar(QStringLiteral("SELECT 1 FROM TblReceta WHERE typeof(RecId) NOT IN ('integer', 'null') LIMIT 1"))
                .isValid();
        if (otrosValores) s.sql += QStringLiteral("ORDER BY a.RecId ASC");
        qint64 vistas = 0;
        leidas.reserve(4096);
        // Each value is read once as the text the grid shows: 0 RecId, 1 RecNro, 2 RecTip,
        // 3 PacOtr, 4 RecAte, 5 the names, 6 whether a value is too long to show.
        archivo->LeerTextos(s.sql, s.parametros, [&](QStringList& v) {
            if (aviso && ++vistas % 4096 == 0) aviso();
            const qint64 recId = otrosValores ? 0 : v.at(0).toLongLong();
            if (!leidas.empty() && recId < leidas.back().recId) enOrden = false;
            if (v.at(6).toLongLong() != 0) {
                leidas.push_back({recId, {}, v.at(0).left(kLargoMostrado)});
                return true;
            }
            v[2] = TextoTipoReceta(v.at(2));
            v[4] = FechaMostrada(v.at(4));
            v.removeLast();
            leidas.push_back({recId, std::move(v), {}});
            return true;
        });
    } catch (const ErrorBaseDatos& e) {
        if (error) *error = kNoSeLee + QLatin1Char('\n') + e.Mensaje();
        return std::nullopt;
    }
    if (!enOrden)
        std::stable_sort(leidas.begin(), leidas.end(), [](const Leida& x, const Leida& y) { return x.recId < y.recId; });
    FilasLista filas;
    filas.reserve(leidas.size());
    for (Leida& l : leidas) {
        if (l.fila.isEmpty()) {
            if (rechazadas) rechazadas->append(std::move(l.rechazo));
        } else {
            filas.push_back(std::move(l.fila));
        }
    }
    return filas;
}

std::optional<QString> EliminarPrescripcionPendiente(int recId, int* eliminadas) {
    if (eliminadas) *eliminadas = 0;
    const QString fallo = QStringLiteral("No se pudo eliminar la prescripción (VOTRA) del archivo de prescripciones "
                                         "(bdPrescripcion.mdb).");
    QString porque;
    if (!AbrirArchivoPrescripciones(&porque)) return fallo + QLatin1Char('\n') + porque;
    auto db = AbrirConexionPrescripcion();
    if (!db) return fallo;
    try {
        db->ProtegerArchivoAjeno(LimitesArchivo{}.largoValor);
        Transaccion t(*db);
        const int n = BorrarFilasPrescripcion(*db, recId, EsquemaPrescripciones::Propio);
        t.Confirmar();
        if (eliminadas) *eliminadas = n;
    } catch (const ErrorBaseDatos& e) {
        return fallo + QLatin1Char('\n') + e.Mensaje();
    }
    return std::nullopt;
}

} // namespace pluva
