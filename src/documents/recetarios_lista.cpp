#include "documents/recetarios_lista.h"

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/fechas_reglas.h"

#include <optional>

namespace pluva {

namespace {

const std::vector<TipoListaRecetarios>& Tipos() {
    static const std::vector<TipoListaRecetarios> tipos = {
        {QStringLiteral("DisRepRre"), QStringLiteral("Lista de Recetario/Recibo (Distribución)"),
         QStringLiteral("OtrLisRreDis.jpg"), 2, 2, false},
        {QStringLiteral("UsoRepRre"), QStringLiteral("Lista de Recetario/Recibo (Uso Racional)"),
         QStringLiteral("OtrLisRreUso.jpg"), 1, 1, false},
        {QStringLiteral("BexRepRre"), QStringLiteral("Lista de Recetario/Recibo"), QStringLiteral("OtrLisRreBex.jpg"), 1, 2,
         false},
        {QStringLiteral("AdmModRre"), QStringLiteral("Lista de Recetario/Recibo"), QStringLiteral("OtrLisRreBex.jpg"), 1, 2,
         true},
    };
    return tipos;
}

// A search by the patient's columns finds the patients it names first, in one pass over
// them, and hands their ids to the list's statement. With up to this many R/R of theirs,
// the statement starts from them (their R/R by the patient index, then the newest 50);
// with more, it walks the R/R from the newest and keeps those of the named patients until
// it has 50, which takes few steps when so many match.
constexpr int kRecetariosDesdePacientes = 2000;

// The named patients as a JSON array of ids for json_each; nothing when an id is not a
// whole number (a JSON text would not give back every such value exactly: the statement
// then runs without the list).
struct PacientesBuscados {
    QString ids;
    qint64 cuantos = 0;
};

std::optional<PacientesBuscados> BuscarPacientes(Conexion& db, const Condiciones& paciente) {
    Sentencia s{QStringLiteral("SELECT json_group_array(d.PacId), count(*), count(*) - count(CASE WHEN typeof(d.PacId) = "
                               "'integer' THEN 1 END) FROM TblPacientes AS d WHERE 1 = 1 "),
                {}};
    Agregar(s, paciente);
    Consulta q = db.Consultar(s.sql, s.parametros);
    if (!q.Siguiente() || q.Entero(2) != 0) return std::nullopt;
    return PacientesBuscados{q.Texto(0), q.Entero(1)};
}

} // namespace

const TipoListaRecetarios* BuscarListaRecetarios(const QString& clave) {
    for (const auto& t : Tipos())
        if (t.clave == clave) return &t;
    return nullptr;
}

const QStringList& ColumnasBusquedaRecetarios() {
    static const QStringList columnas = {
        QStringLiteral("Nº Doc./Nº R/R/Nº"), QStringLiteral("Paciente"),       QStringLiteral("Código (Otro Registro)"),
        QStringLiteral("Fecha de Registro"), QStringLiteral("Fecha de Atención"), QStringLiteral("Fecha de Alta"),
        QStringLiteral("F. / Reposición"),   QStringLiteral("Programa"),       QStringLiteral("Periodo")};
    return columnas;
}

bool TresCajasRecetarios(const QString& columna) {
    const int i = static_cast<int>(ColumnasBusquedaRecetarios().indexOf(columna));
    return i == 0 || i == 1 || i == 3 || i == 4 || i == 5;
}

FilasLista ListarRecetarios(Conexion& db, const TipoListaRecetarios* tipo, const BusquedaLista& b,
                            const PeriodoRecetarios& periodo) {
    const QStringList& columnas = ColumnasBusquedaRecetarios();
    const bool porPeriodo = b.activa && b.columna == columnas.at(ColumnaPeriodoRecetarios);
    Sentencia s{QStringLiteral("SELECT a.SalId, a.SalNro, a.SalDoc, b.FinNom, c.PrgSgs, "
                               "COALESCE(d.PacNom, '') || ' ' || COALESCE(d.PacApe, '') || ' (' || COALESCE(d.PacOtr, '') || ')', "
                               "a.SalFch, a.SalAte, a.SalAlt, a.FinId, a.PrgId, a.SalRre, a.ObsId "
                               "FROM TblSalidas AS a, TblFinanciamiento AS b, TblProgramas AS c, TblPacientes AS d "
                               "WHERE a.FinId = b.FinId AND a.PrgId = c.PrgId AND a.PacId = d.PacId AND a.SalId > 0 "),
                {}};
    Condiciones w;
    Condiciones paciente;  // the search's conditions when they are all on the patient
    if (tipo) w.Fija(QStringLiteral("AND a.SalTip BETWEEN ? AND ? "), {tipo->salTipMinimo, tipo->salTipMaximo});
    if (b.activa) {
        const int i = static_cast<int>(columnas.indexOf(b.columna));
        switch (i) {
        case 0:
            w.Prefijo(QStringLiteral("a.SalDoc"), b.texto1);
            w.Prefijo(QStringLiteral("a.SalNro"), b.texto2);
            w.Prefijo(QStringLiteral("a.SalId"), b.texto3);
            break;
        case 1:
            PrefijosNombre(w, QStringLiteral("d.PacNom"), QStringLiteral("d.PacApe"), QStringLiteral("d.PacApm"), b);
            PrefijosNombre(paciente, QStringLiteral("d.PacNom"), QStringLiteral("d.PacApe"), QStringLiteral("d.PacApm"), b);
            break;
        case 2:
            w.Prefijo(QStringLiteral("d.PacOtr"), b.texto);
            paciente.Prefijo(QStringLiteral("d.PacOtr"), b.texto);
            break;
        case 3: PrefijosFecha(w, QStringLiteral("a.SalFch"), b); break;
        case 4: PrefijosFecha(w, QStringLiteral("a.SalAte"), b); break;
        case 5: PrefijosFecha(w, QStringLiteral("a.SalAlt"), b); break;
        case 6: w.Prefijo(QStringLiteral("b.FinNom"), b.texto); break;
        case 7: w.Prefijo(QStringLiteral("c.PrgSgs"), b.texto); break;
        case ColumnaPeriodoRecetarios:
            w.Fija(QStringLiteral("AND a.SalFch BETWEEN ? AND ? "), {periodo.inicio, periodo.fin});
            break;
        default: break;
        }
    }
    Agregar(s, w);
    bool desdePacientes = false;
    if (!paciente.Sql().isEmpty()) {
        if (const auto buscados = BuscarPacientes(db, paciente)) {
            // No patient named: no R/R either (the statement joins each to its patient).
            if (buscados->cuantos == 0) return {};
            desdePacientes =
                db.Escalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM TblSalidas WHERE PacId IN "
                                          "(SELECT value FROM json_each(?1)) LIMIT ?2)"),
                           {buscados->ids, kRecetariosDesdePacientes + 1})
                    .toLongLong() <= kRecetariosDesdePacientes;
            // The list only narrows what the patient's own conditions keep: the same rows.
            // A unary plus keeps SQLite from reading it through an index (and the order
            // from the SalId index) when the other road is the shorter one.
            s.sql += desdePacientes ? QStringLiteral("AND a.PacId IN (SELECT value FROM json_each(?)) ")
                                    : QStringLiteral("AND +a.PacId IN (SELECT value FROM json_each(?)) ");
            s.parametros << buscados->ids;
        }
    }
    s.sql += desdePacientes ? QStringLiteral("ORDER BY +a.SalId DESC") : QStringLiteral("ORDER BY a.SalId DESC");
    if (!porPeriodo) s.sql += QStringLiteral(" LIMIT 50");
    return LeerFilas(db, s, ColumnasListaRecetarios);
}

QString MotivoRecetarioCerrado(Conexion& db, const QDate& registro) {
    if (!registro.isValid()) return QString();
    const QString mes = NombreMes(registro.month()) + QStringLiteral(".");
    if (ExisteImm(db, registro.month()))
        return QStringLiteral("No puede modificar este recetario/recibo sin antes eliminar el (IMM) del mes de ") + mes;
    if (ExisteFopo(db, registro.month()))
        return QStringLiteral("No puede modificar este recetario/recibo sin antes eliminar el (REPES) del mes de ") + mes;
    return QString();
}

} // namespace pluva
