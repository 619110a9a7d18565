/*
 * Reads the external patient list and the diagnosis lists for the pickers, and writes the rows
 * chosen there into the facility's own tables. The external file is opened and its table and
 * columns checked before any listing. Listing builds a selector query from the search and reads
 * rows of a fixed width. Each write runs its checks and its insert or update inside one
 * transaction. It takes new ids as the table's highest id plus one, stamps the last use and
 * confirms last, so an early return confirms nothing.
 */
#include "catalog/lista_auxiliar.h"

#include <QFileInfo>

#include "catalog/lista_diagnosticos.h"
#include "catalog/lista_pacientes.h"
#include "core/basedatos.h"
#include "core/rutas.h"
#include "core/fechas.h"
#include "domain/ids.h"
#include "domain/paciente_leido.h"
#include "schema/archivos_intercambio.h"

namespace pluva {

// ---------------------------------------------------------------- external patient list

namespace {

// The SELECT reads these columns in this order, and CeldaExterna indexes the row by the same
// positions; reordering or inserting one shifts every index.
const QStringList kColumnasExterna = {
    QStringLiteral("PacCod"), QStringLiteral("PacNom"), QStringLiteral("PacApe"),  QStringLiteral("PacApm"),
    QStringLiteral("PacSex"), QStringLiteral("PacIde"), QStringLiteral("PacExp"),  QStringLiteral("PacDom"),
    QStringLiteral("PacFch"), QStringLiteral("PacOtr"), QStringLiteral("PacCom"),  QStringLiteral("Nidex"),
    QStringLiteral("CodMuOr"), QStringLiteral("CodEsOr"), QStringLiteral("CodEnt"), QStringLiteral("PacNac")};

// An unscoped enum, so its values index a QStringList directly, from Cod = 0 to Nac = 15.
enum CeldaExterna { Cod, Nom, Ape, Apm, Sex, Ide, Exp, Dom, Fch, Otr, Com, Nidex, MuOr, EsOr, Ent, Nac };

// A birth date of the list: "dd/mm/yyyy" or ISO; empty is no date (Null).
bool LeerFechaExterna(const QString& texto, QVariant& valor) {
    if (texto.isEmpty()) {
        valor = QVariant();
        return true;
    }
    // "dd/mm/yyyy" is tried first, then ISO; either way FechaAIso writes the date back as ISO, and
    // anything else fails.
    QDate d = TextoAFecha(texto);
    if (!d.isValid()) d = IsoAFecha(texto);
    if (!d.isValid()) return false;
    valor = FechaAIso(d);
    return true;
}

// A whole number of the list; empty is no value (Null).
bool LeerEnteroExterno(const QString& texto, QVariant& valor) {
    if (texto.isEmpty()) {
        valor = QVariant();
        return true;
    }
    bool ok = false;
    // Decimals or text such as "12a" fail the conversion and report a bad value, while "12" stores
    // 12.
    const qlonglong n = texto.toLongLong(&ok);
    if (!ok) return false;
    valor = n;
    return true;
}

} // namespace

std::unique_ptr<ArchivoIntercambio> AbrirListaExterna(QString* porque) {
    // The reason is written only when the caller passed somewhere to put it; the nullptr converts
    // to an empty unique_ptr.
    auto rechazar = [porque](const QString& razon) {
        if (porque) *porque = razon;
        return nullptr;
    };
    const QString tabla = QStringLiteral("TblPacientes");
    std::unique_ptr<ArchivoIntercambio> archivo;
    try {
        archivo = std::make_unique<ArchivoIntercambio>(RutaPrograma(ArchivoExterna));
        // A returned value is the reason the file's pages failed the check.
        if (auto paginas = archivo->ComprobarPaginas()) return rechazar(*paginas);
        if (!archivo->EsTabla(tabla)) return rechazar(QStringLiteral("No contiene la tabla TblPacientes."));
        // Every column the listing will read must exist, so a later SELECT cannot fail on a
        // missing one; the first missing column is named.
        for (const QString& col : kColumnasExterna)
            if (!archivo->TieneColumna(tabla, col))
                return rechazar(QStringLiteral("La tabla TblPacientes no contiene la columna %1.").arg(col));
    } catch (const std::exception&) {
        // Any std::exception from opening or checking becomes one generic reason, and the
        // half-opened file is released with the unique_ptr.
        return rechazar(QStringLiteral("No se pudo leer como base de datos."));
    }
    return archivo;
}

bool ExisteListaExterna() { return QFileInfo::exists(RutaPrograma(ArchivoExterna)); }

QStringList ColumnasBusquedaExterna() {
    return {QStringLiteral("Paciente"), QStringLiteral("Documento de Identidad"), QStringLiteral("Códifo de Afiliación"),
            QStringLiteral("Otro Registro")};
}

FilasLista ListarPacientesExternos(ArchivoIntercambio& externa, const BusquedaLista& b) {
    ConsultaSelector c(QStringLiteral("SELECT a.") + kColumnasExterna.join(QStringLiteral(", a.")) +
                    QStringLiteral(" FROM TblPacientes AS a WHERE 1 = 1"));
    // Identity searches are handled by BuscarPacientePorIdentidad; only a column it does not take
    // reaches the two code searches, and any other column adds no condition.
    if (b.activa && !BuscarPacientePorIdentidad(c, b)) {
        const QString& col = b.columna;
        // These names must match ColumnasBusquedaExterna character for character, or the search
        // adds no condition.
        if (col == QStringLiteral("Códifo de Afiliación")) {
            c.Prefijo(QStringLiteral("a.PacCod"), b.texto);
        } else if (col == QLatin1String("Otro Registro")) {
            c.Prefijo(QStringLiteral("a.PacOtr"), b.texto);
        }
    }
    FilasLista filas;
    // At most MaximoFilasLista rows, sorted by first surname, second surname, then name under the
    // ES collation.
    externa.Leer(c.Sql() + QStringLiteral(" ORDER BY a.PacApe COLLATE ES, a.PacApm COLLATE ES, a.PacNom COLLATE ES LIMIT %1")
                               .arg(MaximoFilasLista),
                 c.Parametros(), [&filas](const Consulta& q) {
                     QStringList f;
                     f.reserve(16);
                     for (int i = 0; i < 16; ++i) f << q.Texto(i);
                     // Only the birth date is reformatted for display; every other cell stays as
                     // read.
                     f[Fch] = FechaMostrada(f[Fch]);
                     filas.push_back(std::move(f));
                     return true;
                 });
    return filas;
}

CopiaPaciente CopiarPacienteExterno(Conexion& db, const QStringList& filaDada, const QDate& hoy) {
    QStringList f;
    // A short row is padded with empty cells and a long one cut to 16, so indexing by CeldaExterna
    // stays in range.
    for (int i = 0; i < 16; ++i) f << (i < filaDada.size() ? filaDada[i].trimmed() : QString());

    // The duplicate check, validation and insert share this transaction, so a row added between
    // check and insert cannot slip in twice.
    Transaccion t(db);
    // The document "0" means none; the patient is then matched by trimmed names and surnames,
    // ignoring case. Otherwise the match is by document and by PacExp against DepCod.
    const bool sinDocumento = f[Ide] == QLatin1String("0");
    const QVariant existe =
        sinDocumento
            ? db.Escalar(QStringLiteral("SELECT 1 FROM TblPacientes AS a WHERE TRIM(a.PacNom) = ? COLLATE NOCASE "
                                        "AND TRIM(a.PacApe) = ? COLLATE NOCASE AND TRIM(a.PacApm) = ? COLLATE NOCASE"),
                         {f[Nom], f[Ape], f[Apm]})
            : db.Escalar(QStringLiteral("SELECT 1 FROM TblPacientes AS a WHERE TRIM(a.PacIde) = ? COLLATE NOCASE "
                                        "AND TRIM(a.DepCod) = ?"),
                         {f[Ide], f[Exp]});
    // The query has no PacAct condition, so an inactive match blocks the copy too.
    if (!existe.isNull()) return {CopiaPaciente::Estado::Duplicado, 0, {}};

    // The same check the import of the list made of the row.
    const PacienteLeido leido = PacienteDeFila(kColumnasExterna, f);
    // The column that fails the register's check is reported as dato.
    if (auto columna = RevisarPacienteLeido(leido, hoy)) return {CopiaPaciente::Estado::DatoInvalido, 0, *columna};

    // PacExp must be a department code in TblDepartamentos; the code itself is reported.
    if (db.Escalar(QStringLiteral("SELECT 1 FROM TblDepartamentos WHERE DepCod = ?"), {f[Exp]}).isNull())
        return {CopiaPaciente::Estado::DepartamentoInvalido, 0, f[Exp]};
    QVariant fecha, nidex, ent, nac;
    // Each failed conversion is reported under its external column name.
    if (!LeerFechaExterna(f[Fch], fecha)) return {CopiaPaciente::Estado::DatoInvalido, 0, QStringLiteral("PacFch")};
    if (!LeerEnteroExterno(f[Nidex], nidex)) return {CopiaPaciente::Estado::DatoInvalido, 0, QStringLiteral("Nidex")};
    if (!LeerEnteroExterno(f[Ent], ent)) return {CopiaPaciente::Estado::DatoInvalido, 0, QStringLiteral("CodEnt")};
    if (!LeerEnteroExterno(f[Nac], nac)) return {CopiaPaciente::Estado::DatoInvalido, 0, QStringLiteral("PacNac")};

    // The highest PacId plus one, read inside the transaction; an empty table gives 1 through
    // COALESCE.
    const int id = static_cast<int>(db.Escalar(QStringLiteral("SELECT COALESCE(MAX(PacId), 0) FROM TblPacientes"))
                                        .toLongLong()) + 1;
    // The external PacCod lands in PacAfi and PacExp in DepCod. Empty dates and numbers go in as
    // Null QVariants.
    db.Insertar(QStringLiteral("TblPacientes"),
                {{QStringLiteral("PacId"), id},
                 {QStringLiteral("PacAfi"), f[Cod]},
                 {QStringLiteral("PacOtr"), f[Otr]},
                 {QStringLiteral("PacNom"), f[Nom]},
                 {QStringLiteral("PacApe"), f[Ape]},
                 {QStringLiteral("PacApm"), f[Apm]},
                 {QStringLiteral("PacSex"), f[Sex]},
                 {QStringLiteral("PacIde"), f[Ide]},
                 {QStringLiteral("DepCod"), f[Exp]},
                 {QStringLiteral("PacDom"), f[Dom]},
                 {QStringLiteral("PacFch"), fecha},
                 {QStringLiteral("PacReg"), FechaAIso(hoy)},
                 {QStringLiteral("PacCom"), f[Com]},
                 {QStringLiteral("Nidex"), nidex},
                 {QStringLiteral("CodMuOr"), f[MuOr]},
                 {QStringLiteral("CodEsOr"), f[EsOr]},
                 {QStringLiteral("CodEnt"), ent},
                 {QStringLiteral("PacNac"), nac},
                 {QStringLiteral("PacSts"), 1},
                 {QStringLiteral("PacAct"), 1}});
    // The stamp comes before Confirmar, so it is part of the same transaction as the insert.
    GuardarUltimoRegistro(db);
    t.Confirmar();
    return {CopiaPaciente::Estado::Copiado, id, {}};
}

// ---------------------------------------------------------------- diagnoses

QStringList ColumnasBusquedaCie() { return {QStringLiteral("Código"), QStringLiteral("Diagnóstico")}; }

QStringList ColumnasBusquedaSinFuente() {
    return {QStringLiteral("Código"), QStringLiteral("Diagnóstico"), QStringLiteral("Costo"),
            QStringLiteral("Cod/Dia/Cos")};
}

FilasLista ListarDiagnosticosCie(Conexion& db, const BusquedaLista& b) {
    // DISTINCT collapses repeated code and name pairs of the catalogue into one row.
    ConsultaSelector c(QStringLiteral("SELECT DISTINCT a.DiaCod, a.DiaNom FROM TblDiagnostico AS a WHERE 1 = 1"));
    if (b.activa) {
        if (b.columna == QStringLiteral("Código")) c.Prefijo(QStringLiteral("a.DiaCod"), b.texto);
        else if (b.columna == QStringLiteral("Diagnóstico")) c.Prefijo(QStringLiteral("a.DiaNom"), b.texto);
    }
    // Two cells per row, ordered by diagnosis name.
    return c.Leer(db, QStringLiteral("a.DiaNom COLLATE ES"), 2);
}

FilasLista ListarDiagnosticosSinFuente(Conexion& db, const BusquedaLista& b) {
    // FinId 0 selects diagnoses that belong to no financing source.
    ConsultaSelector c(QStringLiteral("SELECT a.DiaId, a.DiaCod, a.DiaNom, a.DiaCos FROM TblDiagnosticos AS a "
                                   "WHERE a.FinId = 0"));
    // "Diagnóstico" searches the single box here.
    if (b.activa) BuscarDiagnosticos(c, b, false);
    return c.Leer(db, QStringLiteral("a.DiaNom COLLATE ES"), 4);
}

RegistroDiagnostico ConsultarRegistroDiagnostico(Conexion& db, const QString& codigo, int fuente, int programa) {
    // DiaAct Null counts as 0. No rows gives Null (Libre); rows with DiaAct 1 and 0 give 0
    // (Inactivo); only 1s give 1 (Registrado).
    const QVariant menor = db.Escalar(QStringLiteral("SELECT MIN(COALESCE(a.DiaAct, 0)) FROM TblDiagnosticos AS a "
                                                     "WHERE a.DiaCod = ? AND a.FinId = ? AND a.PrgId = ?"),
                                      {codigo, fuente, programa});
    if (menor.isNull()) return RegistroDiagnostico::Libre;
    return menor.toLongLong() == 0 ? RegistroDiagnostico::Inactivo : RegistroDiagnostico::Registrado;
}

int RegistrarDiagnosticoCie(Conexion& db, const QString& codigo, const QString& nombre, int fuente, int programa) {
    Transaccion t(db);
    // The check is repeated inside the transaction, so a code registered since the picker looked
    // is not added twice.
    if (ConsultarRegistroDiagnostico(db, codigo, fuente, programa) != RegistroDiagnostico::Libre) return 0;
    // Same highest-plus-one scheme as the patient copy.
    const int id = static_cast<int>(db.Escalar(QStringLiteral("SELECT COALESCE(MAX(DiaId), 0) FROM TblDiagnosticos"))
                                        .toLongLong()) + 1;
    db.Insertar(QStringLiteral("TblDiagnosticos"), {{QStringLiteral("DiaId"), id},
                                                     {QStringLiteral("DiaCod"), codigo},
                                                     {QStringLiteral("DiaNom"), nombre},
                                                     {QStringLiteral("DiaCos"), QStringLiteral("0")},
                                                     {QStringLiteral("DiaCla"), 0},
                                                     {QStringLiteral("DiaTip"), 2},
                                                     {QStringLiteral("FinId"), fuente},
                                                     {QStringLiteral("PrgId"), programa},
                                                     {QStringLiteral("DiaAct"), 1}});
    GuardarUltimoRegistro(db);
    t.Confirmar();
    return id;
}

int ActivarDiagnosticoCie(Conexion& db, const QString& codigo, int fuente, int programa) {
    Transaccion t(db);
    // The ORDER BY makes the lowest DiaId among the inactive rows the one re-activated.
    const QVariant id = db.Escalar(QStringLiteral("SELECT a.DiaId FROM TblDiagnosticos AS a WHERE a.DiaCod = ? "
                                                  "AND a.FinId = ? AND a.PrgId = ? AND a.DiaAct = 0 ORDER BY a.DiaId"),
                                   {codigo, fuente, programa});
    // No inactive row is left, so nothing is written and 0 is returned.
    if (id.isNull()) return 0;
    db.Ejecutar(QStringLiteral("UPDATE TblDiagnosticos SET DiaAct = 1 WHERE DiaId = ?"), {id});
    GuardarUltimoRegistro(db);
    t.Confirmar();
    return static_cast<int>(id.toLongLong());
}

int AsignarDiagnosticoRegistrado(Conexion& db, int diaId, int fuente, int programa) {
    Transaccion t(db);
    QString codigo;
    {
        // The inner block ends the query's lifetime before the check and the update that follow.
        Consulta q = db.Consultar(
            QStringLiteral("SELECT a.DiaCod FROM TblDiagnosticos AS a WHERE a.DiaId = ? AND a.FinId = 0"), {diaId});
        // A missing diaId, or one that has a source by now, writes nothing.
        if (!q.Siguiente()) return 0;
        codigo = q.Texto(0);
    }
    // The code must still be free in the target source and programme.
    if (ConsultarRegistroDiagnostico(db, codigo, fuente, programa) != RegistroDiagnostico::Libre) return 0;
    db.Ejecutar(QStringLiteral("UPDATE TblDiagnosticos SET FinId = ?, PrgId = ?, DiaAct = 1 WHERE DiaId = ?"),
                {fuente, programa, diaId});
    GuardarUltimoRegistro(db);
    t.Confirmar();
    return diaId;
}

} // namespace pluva
