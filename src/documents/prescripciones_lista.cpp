#include "documents/prescripciones_lista.h"

#include "core/basedatos.h"
#include "core/conexiones_externas.h"
#include "core/fechas.h"
#include "schema/archivos_intercambio.h"
#include "schema/prescripciones.h"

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
    s.sql += QStringLiteral("ORDER BY a.RecId ASC");

    QString porque;
    auto archivo = AbrirArchivoPrescripciones(&porque, kLargoLeido);
    if (!archivo) {
        if (error) *error = kNoSeLee + QLatin1Char('\n') + porque;
        return std::nullopt;
    }
    FilasLista filas;
    if (rechazadas) rechazadas->clear();
    try {
        qint64 leidas = 0;
        archivo->Leer(s.sql, s.parametros, [&filas, rechazadas, &aviso, &leidas](const Consulta& q) {
            if (aviso && ++leidas % 4096 == 0) aviso();
            if (q.Entero(6) != 0) {
                if (rechazadas) rechazadas->append(q.Texto(0).left(kLargoMostrado));
                return true;
            }
            filas.push_back({q.Texto(0), q.Texto(1), TextoTipoReceta(q.Texto(2)), q.Texto(3), FechaMostrada(q.Texto(4)),
                             q.Texto(5)});
            return true;
        });
    } catch (const ErrorBaseDatos& e) {
        if (error) *error = kNoSeLee + QLatin1Char('\n') + e.Mensaje();
        return std::nullopt;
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
