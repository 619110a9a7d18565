/*
 * Handles the update files (*.act) a facility installs into its lists, in three phases. First,
 * Construir builds once a table of kinds, each giving its window key, header code, version row,
 * probe table and the file tables to stage with their grid slots. Second,
 * ExaminarArchivoActualizacion opens a file read-only and checks its pages, probe, header, kind,
 * version date and structure. It then stages every table into ArchivoExaminado::filas by grid
 * number, and the first bad value refuses the whole file; this phase writes nothing. Third,
 * InstalarActualizacion works only from that staged result and runs inside one Transaccion: it
 * replaces or merges the facility tables, records the version row, may register the first stage,
 * and stamps last use. List data is refreshed only after the commit.
 */
#include "admin/actualizacion.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <limits>
#include <memory>

#include "core/basedatos.h"
#include "core/motivos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/carga.h"
#include "domain/establecimiento.h"
#include "domain/ids.h"
#include "domain/restriccion.h"
#include "schema/archivos_intercambio.h"

namespace pluva {
namespace {

// Marks a version row as never installed: RecargarVersiones gives it to rows with no local date,
// and TodasLasListasInstaladas looks for it.
const QDate FechaNuncaInstalada(2000, 1, 1);

// What the installation asks of the rest of the system: the first stage row, the
// facility's last-use stamp, and the values that follow the lists.
void RegistrarEtapaInicial(Conexion& c) { RegistrarRestriccion(c, 1); }
void EstamparUltimoUso(Conexion& c) { GuardarUltimoRegistro(c); }
void RefrescarDatosListas(Conexion& c) {
    VerificarProgramasPrestaciones(c);
    CargarNombresFuentes(c);
}
// The required date CargarFechaRequerida returns when the version row is missing or its ActAct
// does not read as a date.
const QDate FechaRequeridaPorDefecto(2010, 1, 1);

// Arguments come in a different order than the struct fields: the grid number is second here but
// is stored after the titles. The level flag defaults to false.
TablaActualizacion T(const QString& tabla, int grilla, QStringList columnas, QStringList titulos, bool nivel = false) {
    return TablaActualizacion{tabla, std::move(columnas), std::move(titulos), grilla, nivel};
}

// Builds one description per kind: parameters, three essential lists, two service kinds,
// diagnoses, networks, equivalences and supervision. The closing loop fills the no-information
// message and the TipoActualizacion of each.
std::vector<DescripcionActualizacion> Construir() {
    std::vector<DescripcionActualizacion> r;
    const QString busque = QStringLiteral("Busque el archivo de actualización (*.act) ");
    const QString noContiene = QStringLiteral("El archivo seleccionado no contiene información de ");
    const QString vacio = QStringLiteral("El archivo de actualización no contiene ");
    // Through avisar, a plural such as "diagnósticos" yields "El archivo de actualización no
    // contiene diagnósticos para actualizar." and "¿Desea actualizar diagnósticos con este
    // archivo?".
    const QString pregunta = QStringLiteral("¿Desea actualizar ");

    // What the window says of a kind: where to look for its file, an empty file, the question.
    const auto avisar = [&](DescripcionActualizacion& d, const QString& textoBusque, const QString& plural) {
        d.mensajeBusque = busque + textoBusque;
        d.mensajeVacio = vacio + plural + " para actualizar.";
        d.pregunta = pregunta + plural + " con este archivo?";
    };
    // An essential list stages six columns into grid 1. The last one, NivCod, is flagged nivel, so
    // examination may stage '0' for it in files dated on or before the kind's corteNivel.
    auto lista = [](const QString& prefijo, const QString& tabla) {
        return T(tabla, 1,
                 {prefijo + "Cod", prefijo + "Nom", prefijo + "Fof", prefijo + "Con", prefijo + "Cos", "NivCod"},
                 {prefijo + "Cod", prefijo + "Nom", prefijo + "Fof", prefijo + "Con", prefijo + "Cos", "NivCod"}, true);
    };
    // Eleven columns with the same staged names and titles; the trailing NivCod is the column
    // replaced by '0' for early files.
    const QStringList colPrestaciones{"PreCod", "PreTip", "FinId", "PrgId", "PreNom", "PreCos",
                                      "PreSts", "PreSbs", "GruCod", "TipCod", "NivCod"};

    {
        DescripcionActualizacion d;
        // Parameters use header code 60 and version row 6, and compararFecha is false, so any
        // valid date is accepted.
        d.clave = "AdmActPar"; d.codigo = 60; d.idVersion = 6; d.compararFecha = false;
        d.leyenda = "Parámetros";
        d.tablaSonda = "TblActualizaciones"; d.columnaSonda = "ActId";
        avisar(d, "para actualizar parámetros.", "parámetros");
        d.nota = "Todos los parámetros que se actualicen en esta ventana  podrán ser consolidados en el Sistema (BEXO) "
                 "del nivel superior, por  ser parte de los Parámetros generados por el Sistema (TOLMARI).";
        // InstalarParametros reads these slots by number: versions come from slot 4 and providers
        // from slot 9. The slot numbers here and there must match.
        d.tablas = {
            T("TblMovimientos", 1, {"MvsId", "MvsTip", "MvsSgs", "ClaNro", "MvsCla", "NomNro", "MvsNom"},
              {"MvsId", "MvsTip", "MvsSgs", "ClaNro", "MvsCla", "NomNro", "MvsNom"}),
            T("TblFinanciamiento", 2, {"FinId", "FinNom", "FinSgs"}, {"FinCod", "FinNom", "FinSgs"}),
            T("TblProgramas", 3, {"PrgId", "PrgNom", "PrgSgs", "PrgTip"}, {"PrgId", "PrgNom", "PrgSgs", "PrgTip"}),
            // The third column is not read: it receives the facility's installed date.
            T("TblActualizaciones", 4, {"ActId", "ActNom", "", "ActAct"}, {"ActCod", "ActNom", "ActFch", "ActAct"}),
            T("TblCargos", 5, {"CarId", "CarNom"}, {"CarCod", "CarNom"}),
            T("TblProfesiones", 6, {"ProId", "ProNom"}, {"ProCod", "ProNom"}),
            T("TblBotiquines", 7, {"BqsId", "BqsNom", "BqsSgs"}, {"BqsCod", "BqsNom", "BqsSts"}),
            T("TblNiveles", 8, {"NivCod", "NivNom", "NivSgs"}, {"NivCod", "NivNom", "NivSgs"}),
            T("TblProveedores", 9, {"ProId", "ProNom", "ProDir", "ProTel", "ProFax", "ProCor"},
              {"ProId", "ProNom", "ProDir", "ProTel", "ProFax", "ProCor"}),
        };
        r.push_back(d);
    }
    // For an essential list the header code and version row are the same number, and the probe is
    // the list table's prefix + "Cod" column.
    auto esencial = [&](const QString& clave, int codigo, const QString& leyenda, const QString& prefijo,
                        const QString& tabla, const QString& textoBusque, const QString& plural,
                        const QString& nota, QDate corte) {
        DescripcionActualizacion d;
        d.clave = clave; d.codigo = codigo; d.idVersion = codigo; d.leyenda = leyenda;
        d.tablaSonda = tabla; d.columnaSonda = prefijo + "Cod";
        avisar(d, textoBusque, plural);
        d.nota = nota;
        d.corteNivel = corte;
        d.tablas = {lista(prefijo, tabla)};
        r.push_back(d);
    };
    const QString notaLista = QStringLiteral(
        " que se actualicen en esta ventana  podrán ser consolidados de forma automática en el Sistema (BEXO) del "
        "nivel superior, por  ser parte de la Lista de %1 Esenciales generada por el Sistema (TOLMARI).");
    // For example, medicines have key AdmActMed, header code 1, version row 1, probe MedCod in
    // TblMedicamentos, and staged NivCod replaced by '0' for files dated up to 2012-01-01.
    esencial("AdmActMed", 1, "Medicamentos Esenciales", "Med", "TblMedicamentos", "de medicamentos esenciales.",
             "medicamentos esenciales", "Todos los medicamentos" + notaLista.arg("Medicamentos"), QDate(2012, 1, 1));
    esencial("AdmActIns", 2, "Insumos Esenciales", "Ins", "TblInsumos",
             "para actualizar la lista de insumos esenciales.", "insumos esenciales",
             "Todos los insumos" + notaLista.arg("Insumos"), QDate(2012, 9, 1));
    esencial("AdmActRea", 3, "Reactivos Esenciales", "Rea", "TblReactivos",
             "para actualizar la lista de reactivos esenciales.", "reactivos esenciales",
             "Todos los reactivos" + notaLista.arg("Reactivos"), QDate(2012, 1, 1));

    const QString notaServicios = QStringLiteral(
        "Todas los servicios que se actualicen en esta ventana  podrán ser consolidadas de forma automática en el "
        "Sistema (BEXO y RUBLAX) del nivel superior, por  ser parte de la Lista de Servicios generada por el Sistema "
        "(TOLMARI).");
    // Both service kinds share grids 1, 4 and 5; only source 1 also stages groups (2) and types
    // (3). For the programme kind, code and version row are 0 here because the chosen programme
    // supplies both, and its file date is never compared with the required date.
    for (const bool programa : {false, true}) {
        DescripcionActualizacion d;
        d.clave = programa ? "AdmActPrp" : "AdmActPre";
        d.codigo = programa ? 0 : 40;
        d.idVersion = programa ? 0 : 4;
        d.compararFecha = !programa;
        d.leyenda = "Servicios";
        d.tablaSonda = "TblPrestaciones"; d.columnaSonda = "PreCod";
        d.mensajeSinInformacion = noContiene + "Servicios.";
        avisar(d, "para actualizar la lista de servicios.", "servicios");
        d.nota = notaServicios;
        d.corteNivel = QDate(2012, 1, 1);
        d.tablas.push_back(T("TblPrestaciones", 1, colPrestaciones, colPrestaciones, true));
        if (!programa) {
            d.tablas.push_back(T("TblGrupos", 2, {"GruCod", "GruNom", "GruSgs"}, {"GruCod", "GruNom", "GruSgs"}));
            d.tablas.push_back(T("TblTipos", 3, {"TipCod", "TipNom", "TipSgs"}, {"TipCod", "TipNom", "TipSgs"}));
        }
        d.tablas.push_back(T("TblRelPreMed", 4, {"PreCod", "MedCod", "FinId", "PrgId"}, {"PreCod", "MedCod", "FinId", "PrgId"}));
        d.tablas.push_back(T("TblRelPreIns", 5, {"PreCod", "InsCod", "FinId", "PrgId"}, {"PreCod", "InsCod", "FinId", "PrgId"}));
        r.push_back(d);
    }
    {
        DescripcionActualizacion d;
        d.clave = "AdmActDia"; d.codigo = 9; d.idVersion = 9; d.leyenda = "Diagnósticos";
        d.tablaSonda = "TblDiagnosticos"; d.columnaSonda = "DiaCod";
        avisar(d, "para actualizar la lista de diagnósticos.", "diagnósticos");
        d.nota = "Todos los diagnósticos que se actualicen en esta ventana  podrán ser consolidadas de forma automática "
                 "en el Sistema (BEXO) del nivel superior, por  ser parte de la Lista de Servicios generada por el "
                 "Sistema (TOLMARI).";
        d.tablas = {T("TblDiagnosticos", 1, {"DiaCod", "DiaNom"}, {"DiaCod", "DiaNom"})};
        r.push_back(d);
    }
    {
        DescripcionActualizacion d;
        d.clave = "AdmActRed"; d.codigo = 70; d.idVersion = 7; d.leyenda = "Redes de Salud";
        d.tablaSonda = "TblEstablecimientos"; d.columnaSonda = "EstCod";
        avisar(d, "para actualizar redes de salud.", "redes de salud");
        d.nota = "Todos las Redes de Salud que se actualicen en esta ventana corresponden a la información oficial del "
                 "HOLV-VE.";
        // The record count shown for networks comes from grid 4 (TblRedes); grid numbers do not
        // follow table order here, since departments sit in slot 5.
        d.grillaConteo = 4;
        d.tablas = {
            T("TblEstablecimientos", 1, {"EstCod", "MunCod", "RedCod", "EstNom", "EstAre", "EstNiv", "EstTip"},
              {"EstCod", "MunCod", "RedCod", "EstNom", "EstAre", "EstNiv", "EstTip"}),
            T("TblMunicipios", 2, {"MunCod", "ProCod", "MunNom"}, {"MunCod", "ProCod", "MunNom"}),
            T("TblProvincias", 3, {"ProCod", "DepCod", "ProNom"}, {"ProCod", "DepCod", "ProNom"}),
            T("TblDepartamentos", 5, {"DepCod", "DepNom", "DepSgs"}, {"DepCod", "DepNom", "DepSgs"}),
            T("TblRedes", 4, {"RedCod", "DepCod", "RedNom"}, {"RedCod", "DepCod", "RedNom"}),
        };
        r.push_back(d);
    }
    {
        DescripcionActualizacion d;
        d.clave = "AdmActEqu"; d.codigo = 8; d.idVersion = 8; d.leyenda = "Equivalencias";
        d.tablaSonda = "TblEquivalencias"; d.columnaSonda = "MedCod";
        avisar(d, "para actualizar equivalencias.", "equivalencias");
        d.nota = "Todas las Equicalencias que se actualicen en esta ventana corresponden a la información oficial de "
                 "la VELDIN.";
        d.tablas = {T("TblEquivalencias", 1, {"MedCod", "EquEmp", "EquReg", "EquNom"}, {"MedCod", "EquEmp", "EquReg", "EquNom"})};
        r.push_back(d);
    }
    {
        DescripcionActualizacion d;
        d.clave = "AdmActSup"; d.codigo = 10; d.idVersion = 10; d.leyenda = "Supervisión Automática";
        d.tablaSonda = "TblPreguntas"; d.columnaSonda = "PtaCod";
        avisar(d, "para actualizar supervisión automática.", "supervisión automática");
        d.nota = "Todas las preguntas de supervisión automática que se actualicen en esta ventana corresponden a la "
                 "información oficial de la VELDIN.";
        d.tablas = {
            T("TblPreguntas", 1, {"PtaCod", "PtaTip", "PtaOrd", "PtaNom", "InsId", "RtaTip", "PtaPer"},
              {"PtaId", "PtaTip", "PtaOrd", "PtaNom", "InsId", "RtaTip", "PtaPer"}),
            T("TblRespuestas", 2, {"RtaId", "RtaTip", "RtaOpc"}, {"RtaId", "RtaTip", "RtaOpc"}),
            T("TblMonitoreos", 3, {"MonId", "MonTip", "MonNom"}, {"MonId", "MonTip", "MonNom"}),
            T("TblMonitoreo", 4, {"MonId", "MonCod"}, {"MonId", "MonCod"}),
        };
        r.push_back(d);
    }
    // A key missing from this table keeps the default tipo of DescripcionActualizacion.
    const std::pair<const char*, TipoActualizacion> tipos[] = {
        {"AdmActPar", TipoActualizacion::Parametros},   {"AdmActMed", TipoActualizacion::Medicamentos},
        {"AdmActIns", TipoActualizacion::Insumos},      {"AdmActRea", TipoActualizacion::Reactivos},
        {"AdmActPre", TipoActualizacion::ServiciosFuente1}, {"AdmActPrp", TipoActualizacion::ServiciosPrograma},
        {"AdmActDia", TipoActualizacion::Diagnosticos}, {"AdmActRed", TipoActualizacion::Redes},
        {"AdmActEqu", TipoActualizacion::Equivalencias}, {"AdmActSup", TipoActualizacion::Supervision}};
    for (auto& d : r) {
        // Kinds without their own message get the shared prefix plus their leyenda, e.g.
        // "...información de Diagnósticos."; services already set theirs above.
        if (d.mensajeSinInformacion.isEmpty()) d.mensajeSinInformacion = noContiene + d.leyenda + ".";
        for (const auto& [clave, tipo] : tipos)
            if (d.clave == QLatin1String(clave)) d.tipo = tipo;
    }
    return r;
}

// Only the file name is appended, e.g. "...\n(lista.act).", never the folder.
QString ConNombreArchivo(const QString& mensaje, const QString& ruta) {
    return mensaje + QStringLiteral("\n(") + QFileInfo(ruta).fileName() + QStringLiteral(").");
}

// Every staged grid is emptied but the vector keeps its size. Header fields read before the
// refusal (codigo, nombre, fecha, encabezadoLeido) are kept.
ArchivoExaminado Rechazar(ArchivoExaminado r, TipoMensaje tipo, const QString& mensaje) {
    r.aceptado = false;
    r.tipoMensaje = tipo;
    r.mensaje = mensaje;
    for (auto& f : r.filas) f.clear();
    r.registros = 0;
    return r;
}

// ---------------------------------------------------------------- writing

// Declared affinity of each column of a facility table, so that a file's text lands in
// the column's own type (a whole number stays a number), and text that cannot be one is
// refused instead of being stored as text.
enum class Afinidad { Texto, Entero, Real };

class ColumnasDestino {
public:
    ColumnasDestino(Conexion& c, const QString& tabla) : tabla_(tabla) {
        Consulta q = c.Consultar(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"), {tabla});
        while (q.Siguiente()) {
            const QString tipo = q.Texto(1).toUpper();
            Afinidad a = Afinidad::Texto;
            if (tipo.contains(QLatin1String("INT"))) a = Afinidad::Entero;
            else if (tipo.contains(QLatin1String("REAL")) || tipo.contains(QLatin1String("FLOA")) ||
                     tipo.contains(QLatin1String("DOUB")) || tipo.contains(QLatin1String("NUM")))
                a = Afinidad::Real;
            tipos_.insert(q.Texto(0).toLower(), a);
        }
        if (tipos_.isEmpty()) throw ErrorBaseDatos(QStringLiteral("La base de datos no tiene la tabla ") + tabla);
    }

    // A column not in the table throws. Only Texto values are returned unchanged, and trimmed when
    // recortar is set.
    QVariant Valor(const QString& columna, const QString& texto, bool recortar) const {
        const auto it = tipos_.constFind(columna.toLower());
        if (it == tipos_.constEnd())
            throw ErrorBaseDatos(QStringLiteral("La tabla ") + tabla_ + QStringLiteral(" no tiene la columna ") + columna);
        switch (*it) {
        case Afinidad::Entero: {
            bool ok = false;
            // Numbers are always trimmed, so " 12 " stores 12, while "12.0" or "" fails toLongLong
            // and throws.
            const qint64 v = texto.trimmed().toLongLong(&ok);
            if (!ok) throw ValorInvalido(columna, texto);
            return QVariant(v);
        }
        case Afinidad::Real: {
            bool ok = false;
            const double v = texto.trimmed().toDouble(&ok);
            if (!ok) throw ValorInvalido(columna, texto);
            return QVariant(v);
        }
        case Afinidad::Texto: break;
        }
        return QVariant(recortar ? texto.trimmed() : texto);
    }

private:
    ErrorBaseDatos ValorInvalido(const QString& columna, const QString& texto) const {
        return ErrorBaseDatos(QStringLiteral("El valor \"") + texto + QStringLiteral("\" de la columna ") + columna +
                              QStringLiteral(" (") + tabla_ + QStringLiteral(") no es un número."));
    }
    QString tabla_;
    QHash<QString, Afinidad> tipos_;
};

// One column written from a staging column; `recortar` removes leading and trailing blanks.
struct Mapeo {
    // Name of the destination column, matched without regard to case.
    QString columna;
    // Position of the value in the staged row.
    int origen;
    bool recortar = false;
};

void InsertarFilas(Conexion& c, const QString& tabla, const std::vector<Mapeo>& mapeo,
                   const std::vector<QStringList>& filas) {
    ColumnasDestino destino(c, tabla);
    QStringList columnas, marcas;
    for (const auto& m : mapeo) {
        columnas << m.columna;
        marcas << QStringLiteral("?");
    }
    // One statement with a ? per mapped column, built once and run once per staged row.
    const QString sql = QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    for (const auto& fila : filas) {
        QVariantList valores;
        // A missing staged position gives an empty string, which is refused for numeric columns.
        // Any conversion error throws in the middle of the rows, and undoing the rows already
        // written is left to the caller's transaction.
        for (const auto& m : mapeo) valores << destino.Valor(m.columna, fila.value(m.origen), m.recortar);
        c.Ejecutar(sql, valores);
    }
}

// Column i is taken from staged position i; e.g. {"GruCod","GruNom","GruSgs"} maps positions 0, 1
// and 2.
std::vector<Mapeo> MapeoDirecto(const QStringList& columnas, bool recortar = false) {
    std::vector<Mapeo> r;
    for (int i = 0; i < columnas.size(); ++i) r.push_back({columnas[i], i, recortar});
    return r;
}

// Empties the whole table.
void EliminarListaOficial(Conexion& c, const QString& tabla) {
    c.Ejecutar(QStringLiteral("DELETE FROM ") + tabla);
}

// Removes only the rows of one source and programme, so other programmes' services stay.
void EliminarListaOficial(Conexion& c, const QString& tabla, int fuente, int programa) {
    c.Ejecutar(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE FinId = ?1 AND PrgId = ?2"),
               {fuente, programa});
}

// Merge of a parameter table by key: a found row gets `actualizar`, a missing one is added
// with `agregar` (which includes the key). Rows are written in staging order, so a key
// that occurs twice is added by its first row and overwritten by the second.
void ActualizarParametro(Conexion& c, const QString& tabla, const QString& clave, const std::vector<QStringList>& filas,
                         const std::vector<Mapeo>& actualizar, const std::vector<std::pair<QString, QVariant>>& fijosAgregar) {
    // The key always comes from staged column 0, trimmed. With an empty `actualizar`, found rows
    // are skipped and only missing keys are added. `fijosAgregar` values are written only on
    // insertion, never over a found row.
    ColumnasDestino destino(c, tabla);
    for (const auto& fila : filas) {
        const QVariant id = destino.Valor(clave, fila.value(0), true);
        const bool existe =
            c.Escalar(QStringLiteral("SELECT 1 FROM ") + tabla + QStringLiteral(" WHERE ") + clave + QStringLiteral(" = ?1"), {id})
                .isValid();
        if (existe) {
            if (actualizar.empty()) continue;
            QStringList asignaciones;
            QVariantList valores;
            for (const auto& m : actualizar) {
                asignaciones << m.columna + QStringLiteral(" = ?");
                valores << destino.Valor(m.columna, fila.value(m.origen), false);
            }
            valores << id;
            c.Ejecutar(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + asignaciones.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE ") + clave + QStringLiteral(" = ?"),
                       valores);
        } else {
            std::vector<std::pair<QString, QVariant>> valores{{clave, id}};
            for (const auto& m : actualizar) valores.emplace_back(m.columna, destino.Valor(m.columna, fila.value(m.origen), false));
            for (const auto& f : fijosAgregar) valores.push_back(f);
            c.Insertar(tabla, valores);
        }
    }
}

// Official programmes: only rows with PrgTip above 1 are official. A local programme that
// holds the id of an official one is left alone, and the official row is reported instead
// of giving the table a second row with the same id.
void ActualizarProgramasOficiales(Conexion& c, const std::vector<QStringList>& filas, QStringList& avisos) {
    // Each row carries id, name, acronym and kind in staged columns 0 to 3.
    ColumnasDestino destino(c, QStringLiteral("TblProgramas"));
    for (const auto& fila : filas) {
        const QVariant id = destino.Valor(QStringLiteral("PrgId"), fila.value(0), true);
        const QVariant nom = destino.Valor(QStringLiteral("PrgNom"), fila.value(1), false);
        const QVariant sgs = destino.Valor(QStringLiteral("PrgSgs"), fila.value(2), false);
        const QVariant tip = destino.Valor(QStringLiteral("PrgTip"), fila.value(3), false);
        Consulta q = c.Consultar(QStringLiteral("SELECT PrgTip FROM TblProgramas WHERE PrgId = ?1"), {id});
        // A new programme is inserted with PrgAct 0.
        if (!q.Siguiente()) {
            c.Insertar(QStringLiteral("TblProgramas"),
                       {{"PrgId", id}, {"PrgNom", nom}, {"PrgSgs", sgs}, {"PrgTip", tip}, {"PrgAct", 0}});
            continue;
        }
        // An official row is updated; the WHERE repeats PrgTip > 1 so the update can never reach a
        // local row.
        if (q.Entero(0) > 1) {
            c.Ejecutar(QStringLiteral("UPDATE TblProgramas SET PrgNom = ?1, PrgSgs = ?2, PrgTip = ?3 WHERE PrgId = ?4 AND PrgTip > 1"),
                       {nom, sgs, tip, id});
        } else if (id.toLongLong() != 0) {
            avisos << QStringLiteral("El programa oficial ") + fila.value(2).trimmed() + QStringLiteral(" (") +
                          fila.value(0).trimmed() + QStringLiteral(") no se registró: su código lo usa un programa local.");
        }
    }
}

// Official providers: a provider registered by the facility keeps its own data; an
// official provider whose id it holds is reported instead of overwriting it.
void ActualizarProveedoresOficiales(Conexion& c, const std::vector<QStringList>& filas, QStringList& avisos) {
    // Name, address, phone, fax and mail come from staged columns 1 to 5.
    ColumnasDestino destino(c, QStringLiteral("TblProveedores"));
    const QStringList columnas{"ProNom", "ProDir", "ProTel", "ProFax", "ProCor"};
    for (const auto& fila : filas) {
        const QVariant id = destino.Valor(QStringLiteral("ProId"), fila.value(0), true);
        QVariantList datos;
        for (int i = 0; i < columnas.size(); ++i) datos << destino.Valor(columnas[i], fila.value(i + 1), false);
        Consulta q = c.Consultar(QStringLiteral("SELECT ProTip FROM TblProveedores WHERE ProId = ?1"), {id});
        // A new provider arrives with ProSts 1, ProAct 1 and ProTip 2.
        if (!q.Siguiente()) {
            std::vector<std::pair<QString, QVariant>> valores{{"ProId", id}};
            for (int i = 0; i < columnas.size(); ++i) valores.emplace_back(columnas[i], datos[i]);
            valores.emplace_back("ProSts", 1);
            valores.emplace_back("ProAct", 1);
            valores.emplace_back("ProTip", 2);
            c.Insertar(QStringLiteral("TblProveedores"), valores);
            continue;
        }
        // ProTip 1 marks the facility's own provider; any other ProTip is overwritten with the
        // file's data.
        if (q.Entero(0) == 1) {
            avisos << QStringLiteral("El proveedor oficial ") + fila.value(1).trimmed() + QStringLiteral(" (") +
                          fila.value(0).trimmed() + QStringLiteral(") no se registró: su código lo usa un proveedor local.");
            continue;
        }
        datos << id;
        c.Ejecutar(QStringLiteral("UPDATE TblProveedores SET ProNom = ?1, ProDir = ?2, ProTel = ?3, ProFax = ?4, ProCor = ?5 "
                                  "WHERE ProId = ?6"),
                   datos);
    }
}

// Version table from a parameters file: every list keeps its installed date, takes its
// name and required date from the file; rows 99 and above are the facility's own.
void RecargarVersiones(Conexion& c, const std::vector<QStringList>& filas) {
    // Collected in full before anything is deleted, because each installed date comes from the row
    // the delete removes.
    struct Version {
        qint64 id;
        QString nombre;
        QDate instalada;
        QDate requerida;
    };
    std::vector<Version> versiones;
    for (const auto& fila : filas) {
        bool ok = false;
        const qint64 id = fila.value(0).trimmed().toLongLong(&ok);
        const QDate requerida = LeerFechaActualizacion(fila.value(3));
        // One row without a numeric id or a readable required date throws and stops the whole
        // parameter install.
        if (!ok || !requerida.isValid())
            throw ErrorBaseDatos(QStringLiteral("La tabla TblActualizaciones del archivo tiene una fila no válida (") +
                                 fila.join(QStringLiteral(", ")) + QStringLiteral(")."));
        // For example, row 3 keeps a local ActFch of 2013-05-02, while a row with no local date,
        // or with an unreadable one, gets 2000-01-01.
        QDate instalada = FechaNuncaInstalada;
        Consulta q = c.Consultar(QStringLiteral("SELECT a.ActId AS Act, a.ActFch AS Fch FROM TblActualizaciones AS a "
                                                "WHERE a.ActId = ?1"),
                                 {id});
        if (q.Siguiente()) {
            const QDate local = LeerFechaActualizacion(q.Texto(1));
            if (local.isValid()) instalada = local;
        }
        versiones.push_back({id, fila.value(1), instalada, requerida});
    }
    // Deleting only ids below 99 leaves the facility's own rows in place.
    c.Ejecutar(QStringLiteral("DELETE FROM TblActualizaciones WHERE ActId < 99"));
    for (const auto& v : versiones) {
        // A row the facility keeps (99 and above) is left as it is, never doubled.
        if (c.Escalar(QStringLiteral("SELECT 1 FROM TblActualizaciones WHERE ActId = ?1"), {v.id}).isValid()) continue;
        c.Insertar(QStringLiteral("TblActualizaciones"),
                   {{"ActId", v.id}, {"ActNom", v.nombre}, {"ActFch", v.instalada}, {"ActAct", v.requerida}});
    }
}

void InstalarParametros(Conexion& c, const ArchivoExaminado& a, QStringList& avisos) {
    // Versions go first, then each table by the grid slot Construir gave it. Programmes and
    // providers take their own merges, which add warnings to `avisos`.
    RecargarVersiones(c, a.filas[4]);
    ActualizarParametro(c, "TblMovimientos", "MvsId", a.filas[1],
                        {{"MvsTip", 1}, {"MvsSgs", 2}, {"ClaNro", 3}, {"MvsCla", 4}, {"NomNro", 5}, {"MvsNom", 6}}, {});
    ActualizarParametro(c, "TblFinanciamiento", "FinId", a.filas[2], {{"FinNom", 1}, {"FinSgs", 2}}, {});
    ActualizarProgramasOficiales(c, a.filas[3], avisos);
    ActualizarParametro(c, "TblCargos", "CarId", a.filas[5], {{"CarNom", 1}}, {});
    ActualizarParametro(c, "TblProfesiones", "PrfId", a.filas[6], {{"PrfNom", 1}}, {});
    // Kits keep the facility's choice: a found kit takes name and acronym, a new one arrives unselected.
    ActualizarParametro(c, "TblBotiquines", "BqsId", a.filas[7], {{"BqsNom", 1}, {"BqsSgs", 2}}, {{"BqsAct", 0}});
    ActualizarParametro(c, "TblNiveles", "NivCod", a.filas[8], {{"NivNom", 1}, {"NivSgs", 2}}, {});
    ActualizarProveedoresOficiales(c, a.filas[9], avisos);
}

void InstalarServicios(Conexion& c, const ArchivoExaminado& a, int fuente, int programa, bool gruposYTipos) {
    // Relations are removed before the services they point to, and new services are inserted
    // before the new relations.
    EliminarListaOficial(c, "TblRelPreMed", fuente, programa);
    EliminarListaOficial(c, "TblRelPreIns", fuente, programa);
    if (gruposYTipos) {
        EliminarListaOficial(c, "TblGrupos");
        EliminarListaOficial(c, "TblTipos");
    }
    EliminarListaOficial(c, "TblPrestaciones", fuente, programa);

    // Code, name and cost are trimmed on insert; the other columns go through the column's
    // affinity only.
    InsertarFilas(c, "TblPrestaciones",
                  {{"PreCod", 0, true}, {"PreTip", 1}, {"FinId", 2}, {"PrgId", 3}, {"PreNom", 4, true}, {"PreCos", 5, true},
                   {"PreSts", 6}, {"PreSbs", 7}, {"GruCod", 8}, {"TipCod", 9}, {"NivCod", 10}},
                  a.filas[1]);
    if (gruposYTipos) {
        InsertarFilas(c, "TblGrupos", MapeoDirecto({"GruCod", "GruNom", "GruSgs"}), a.filas[2]);
        InsertarFilas(c, "TblTipos", MapeoDirecto({"TipCod", "TipNom", "TipSgs"}), a.filas[3]);
    }
    InsertarFilas(c, "TblRelPreMed", MapeoDirecto({"PreCod", "MedCod", "FinId", "PrgId"}), a.filas[4]);
    InsertarFilas(c, "TblRelPreIns", MapeoDirecto({"PreCod", "InsCod", "FinId", "PrgId"}), a.filas[5]);
}

void InstalarListaEsencial(Conexion& c, const ArchivoExaminado& a, int tipo) {
    // Index 0 is empty so that tipo 1 to 3 index directly; the same numbering is used by
    // DatosTipo.
    static const char* tablas[] = {"", "TblMedicamentos", "TblInsumos", "TblReactivos"};
    static const char* prefijos[] = {"", "Med", "Ins", "Rea"};
    const QString tabla = QString::fromLatin1(tablas[tipo]);
    const QString p = QString::fromLatin1(prefijos[tipo]);
    // The official list is replaced whole.
    EliminarListaOficial(c, tabla);
    InsertarFilas(c, tabla, MapeoDirecto({p + "Cod", p + "Nom", p + "Fof", p + "Con", p + "Cos", "NivCod"}, true), a.filas[1]);
    // Names are refreshed first; ReclasificarSeleccion then moves selections whose code left the
    // new list.
    ActualizarNombresSeleccion(c, tipo, a.filas[1]);
    ReclasificarSeleccion(c, tipo);
}

void Reemplazar(Conexion& c, const std::vector<std::tuple<QString, QStringList, int>>& tablas, const ArchivoExaminado& a) {
    // Every listed table is emptied before any is filled, in the order given.
    for (const auto& [tabla, columnas, grilla] : tablas) EliminarListaOficial(c, tabla);
    for (const auto& [tabla, columnas, grilla] : tablas) InsertarFilas(c, tabla, MapeoDirecto(columnas), a.filas[grilla]);
}

} // namespace

// ---------------------------------------------------------------- descriptions

const std::vector<DescripcionActualizacion>& DescripcionesActualizacion() {
    // Built on the first call and kept for the program's life. Pointers returned by
    // DescripcionActualizacionPorClave therefore stay valid.
    static const std::vector<DescripcionActualizacion> descripciones = Construir();
    return descripciones;
}

// Linear search by window key; an unknown key gives null.
const DescripcionActualizacion* DescripcionActualizacionPorClave(const QString& clave) {
    for (const auto& d : DescripcionesActualizacion())
        if (d.clave == clave) return &d;
    return nullptr;
}

QDate LeerFechaActualizacion(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    // ISO dates are read from the first ten characters, so "2012-09-01 00:00:00" gives 2012-09-01.
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (d.isValid()) return d;
    // Otherwise the text before the first space is tried as day/month/year, with or without
    // leading zeros; "1/9/2012" gives 2012-09-01. Blank or unreadable text gives an invalid date.
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy"}) {
        d = QDate::fromString(t.section(QLatin1Char(' '), 0, 0), QString::fromLatin1(formato));
        if (d.isValid()) return d;
    }
    return {};
}

// Reads ActAct of the kind's version row.
QDate CargarFechaRequerida(Conexion& conexion, int idVersion) {
    Consulta q = conexion.Consultar(
        QStringLiteral("SELECT a.ActId AS Act, a.ActAct AS Fch FROM TblActualizaciones AS a WHERE a.ActId = ?1"), {idVersion});
    // A missing row or an unreadable date both fall back to 2010-01-01.
    if (!q.Siguiente()) return FechaRequeridaPorDefecto;
    const QDate d = LeerFechaActualizacion(q.Texto(1));
    return d.isValid() ? d : FechaRequeridaPorDefecto;
}

// ---------------------------------------------------------------- examining a file

namespace {

// The header's kind code: a whole number from 1 to the largest 32-bit integer; 0 (no
// usable header) for anything else, so that 4294967297, "1abc" or 1.4 never read as 1.
int LeerCodigoArchivo(const QVariant& valor) {
    double numero = 0;
    switch (valor.typeId()) {
    case QMetaType::LongLong: numero = double(valor.toLongLong()); break;
    case QMetaType::Double: numero = valor.toDouble(); break;
    case QMetaType::QString: {
        bool ok = false;
        numero = valor.toString().trimmed().toDouble(&ok);
        if (!ok) return 0;
        break;
    }
    default: return 0;
    }
    // The text "60.0" reads as 60, while 60.5, 0, negative, infinite or out-of-int values give 0.
    if (!std::isfinite(numero) || numero != std::floor(numero) || numero < 1 ||
        numero > double(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(numero);
}

// The staged value of a code column, as the codes of a list compare: whole numbers by
// value, texts without their blanks and without regard to case.
QString ClaveCodigo(const ColumnaEsquema& columna, const QString& valor) {
    // Integer codes compare by value and text codes by trimmed upper case: " 007 " gives "7", "
    // ab1 " gives "AB1". Text that is not a number gives "0".
    if (columna.tipo == TipoColumna::Entero) return QString::number(valor.trimmed().toLongLong());
    return valor.trimmed().toUpper();
}

// `r` is a copy filled step by step. Each refusal goes through Rechazar, so any header already
// read travels with the refusal. The order of checks sets which message wins: open, pages, probe,
// header, kind, source and programme, date, structure, then staging.
ArchivoExaminado Examinar(ArchivoExaminado r, const DescripcionActualizacion& d, const QString& ruta,
                          const QDate& fechaRequerida, int programa, const QString& codigoEstablecimiento) {
    const QString danado = ConNombreArchivo(MensajeArchivoDanado, ruta);
    // Captures `r` by reference, so a refusal carries whatever header fields were already set.
    const auto rechazoDanado = [&](const QString& detalle) {
        return Rechazar(r, TipoMensaje::Critico, detalle.isEmpty() ? danado : danado + QStringLiteral("\n") + detalle);
    };

    // 1. It opens as a database, read-only and with the defences for a file from outside.
    std::unique_ptr<ArchivoIntercambio> archivo;
    // A pending-journal error shows its own message; any other open failure reads as "no
    // information of this kind".
    try {
        archivo = std::make_unique<ArchivoIntercambio>(ruta);
    } catch (const ErrorDiarioPendiente& e) {
        return Rechazar(r, TipoMensaje::Critico, e.Mensaje());
    } catch (const ErrorBaseDatos&) {
        return Rechazar(r, TipoMensaje::Critico, ConNombreArchivo(d.mensajeSinInformacion, ruta));
    }
    // Its pages are sound before anything of it is read: a damaged page can read as an
    // empty table.
    if (const auto paginas = archivo->ComprobarPaginas()) return rechazoDanado(*paginas);

    // 2. The probe of its kind: a real table with its column (a view is never run).
    if (!archivo->TieneColumna(d.tablaSonda, d.columnaSonda))
        return Rechazar(r, TipoMensaje::Critico, ConNombreArchivo(d.mensajeSinInformacion, ruta));

    // 3. The header names the kind, the list and its version date (first row only).
    const QString encabezado = QStringLiteral("TblActualizacion");
    // Stays invalid when any of the three header columns is missing or the read throws, and that
    // later reads as a damaged file.
    QVariant codigo;
    QString fecha;
    bool nombreNulo = true;
    if (archivo->TieneColumna(encabezado, QStringLiteral("ActCod")) &&
        archivo->TieneColumna(encabezado, QStringLiteral("ActNom")) &&
        archivo->TieneColumna(encabezado, QStringLiteral("ActFch"))) {
        try {
            archivo->Leer(QStringLiteral("SELECT a.ActCod AS Cod, a.ActNom AS Nom, a.ActFch AS Fch "
                                         "FROM TblActualizacion AS a LIMIT 1"),
                          {}, [&](const Consulta& q) {
                              codigo = q.Valor(0);
                              nombreNulo = q.EsNulo(1);
                              r.nombre = q.Texto(1);
                              fecha = q.Texto(2);
                              return true;
                          });
        } catch (const ErrorBaseDatos&) {
            codigo = QVariant();
        }
    }
    r.codigo = LeerCodigoArchivo(codigo);
    // A missing code, or a null or blank name, refuses the file as damaged and clears the header
    // fields first.
    if (r.codigo == 0 || nombreNulo || r.nombre.trimmed().isEmpty()) {
        r.codigo = 0;
        r.nombre.clear();
        return rechazoDanado(QString());
    }
    // An unreadable date is kept here and refused only at the date check, so a wrong kind is
    // reported before a wrong date.
    r.fecha = LeerFechaActualizacion(fecha);
    r.encabezadoLeido = true;

    // 4. The kind of the window: a programme's services by the chosen programme.
    const int esperado = d.clave == QLatin1String("AdmActPrp") ? programa : d.codigo;
    // For example, the source-1 kind expects header code 40, and a programme file chosen under
    // programme 12 expects code 12.
    if (r.codigo != esperado) return Rechazar(r, TipoMensaje::Advertencia, ConNombreArchivo(MensajeArchivoIncorrecto, ruta));

    // A services file is told by the source and programme its rows carry, so a programme
    // whose id happens to be 40 never takes a source-1 file (or the other way round).
    if (d.clave == QLatin1String("AdmActPre") || d.clave == QLatin1String("AdmActPrp")) {
        const bool fuente1 = d.clave == QLatin1String("AdmActPre");
        // A source-1 file must have FinId 1 and PrgId 0 in every row; a programme-12 file must
        // have FinId 2 and PrgId 12. The CAST lets text values such as '1' match.
        const QVariantList esperados{fuente1 ? 1 : 2, fuente1 ? 0 : programa};
        for (const char* tabla : {"TblPrestaciones", "TblRelPreMed", "TblRelPreIns"}) {
            const QString nombre = QString::fromLatin1(tabla);
            // A missing table or column is reported by the structure check below.
            if (!archivo->TieneColumna(nombre, QStringLiteral("FinId")) ||
                !archivo->TieneColumna(nombre, QStringLiteral("PrgId")))
                continue;
            const QVariant otros = archivo->Db().Escalar(
                QStringLiteral("SELECT count(*) FROM ") + nombre +
                    QStringLiteral(" AS a WHERE NOT (CAST(a.FinId AS INTEGER) = ?1 AND CAST(a.PrgId AS INTEGER) = ?2)"),
                esperados);
            if (otros.toLongLong() > 0)
                return Rechazar(r, TipoMensaje::Advertencia, ConNombreArchivo(MensajeArchivoIncorrecto, ruta));
        }
    }

    // 5. The version date: a date, and the one the facility requires of this list.
    if (!r.fecha.isValid() || (d.compararFecha && r.fecha != fechaRequerida))
        return Rechazar(r, TipoMensaje::Advertencia, MensajeFechaIncorrecta);

    // Every table and column the kind needs, as real tables, and rows in those it must fill.
    const bool sinNivel = d.corteNivel.isValid() && r.fecha <= d.corteNivel;
    // `sinNivel` is true when the kind has a cut date and the file is dated on or before it. For
    // example, a medicines file dated 2011-06-01 falls under the 2012-01-01 cut, so the level
    // column is not required.
    if (const auto falta = archivo->VerificarEstructura(TipoArchivo::Actualizacion, d.tipo, !sinNivel))
        return rechazoDanado(*falta);

    // Staging: every table of the kind is read whole, within the file's limits. An empty
    // value, a number or date that is not one, a repeated code or a damaged page refuses
    // the whole file now, before the user is asked to install it.
    const auto disenos = TablasArchivo(TipoArchivo::Actualizacion, d.tipo);
    // A design is matched by table name without regard to case. A table with no design is staged
    // without type or duplicate checks.
    for (const auto& t : d.tablas) {
        const TablaArchivo* diseno = nullptr;
        for (const auto& x : disenos)
            if (x.nombre.compare(t.tabla, Qt::CaseInsensitive) == 0) diseno = &x;
        QStringList campos;
        std::vector<const ColumnaEsquema*> tipos;
        int columnaCodigo = -1;
        for (int i = 0; i < t.columnas.size(); ++i) {
            const QString& col = t.columnas[i];
            // Only the last column of a table flagged nivelPorFecha is replaced, and only for
            // early files.
            const bool sustituida = sinNivel && t.nivelPorFecha && i == t.columnas.size() - 1;
            if (col.isEmpty() || sustituida) {
                // An empty column name is staged as '' and a replaced level as '0'. Neither is
                // type-checked.
                campos << (col.isEmpty() ? QStringLiteral("''") : QStringLiteral("'0'"));
                tipos.push_back(nullptr);
                continue;
            }
            campos << QStringLiteral("a.") + col;
            tipos.push_back(diseno ? diseno->Columna(col) : nullptr);
            // Duplicates are looked for only in the design's key column.
            if (diseno && col.compare(diseno->clave, Qt::CaseInsensitive) == 0) columnaCodigo = i;
        }
        QString sql = QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t.tabla +
                      QStringLiteral(" AS a");
        QVariantList parametros;
        // Providers are read only when DepCod matches the first character of the facility code;
        // for example, code "31234" selects DepCod "3".
        if (t.tabla == QLatin1String("TblProveedores")) {
            sql += QStringLiteral(" WHERE CAST(a.DepCod AS TEXT) = ?1");
            parametros << codigoEstablecimiento.left(1);
        }
        // Staged rows are appended to the slot this table fills.
        auto& filas = r.filas[t.grilla];
        QSet<QString> codigos;
        QString falla;
        try {
            // Returning false from the callback stops the read; the reason is left in `falla` and
            // turned into a refusal after the read returns.
            archivo->Leer(sql, parametros, [&](const Consulta& q) {
                QStringList fila;
                for (int i = 0; i < t.columnas.size(); ++i) {
                    // Any null value refuses the whole file, naming the table and column.
                    if (q.EsNulo(i)) {
                        falla = QStringLiteral("La tabla ") + t.tabla + QStringLiteral(" tiene valores vacíos en la columna ") +
                                t.columnas[i] + QStringLiteral(".");
                        return false;
                    }
                    const QString valor = q.Texto(i);
                    if (tipos[i] && !ValorValido(*tipos[i], valor)) {
                        falla = QStringLiteral("La tabla ") + t.tabla + QStringLiteral(" tiene en la columna ") + t.columnas[i] +
                                QStringLiteral(" un valor no válido: \"") + valor + QStringLiteral("\".");
                        return false;
                    }
                    fila << valor;
                }
                if (columnaCodigo >= 0) {
                    // With integer codes "7" and " 007" in the same table, both keys read "7" and
                    // the second row refuses the file.
                    const QString codigoFila = ClaveCodigo(*tipos[columnaCodigo], fila[columnaCodigo]);
                    if (codigos.contains(codigoFila)) {
                        falla = QStringLiteral("La tabla ") + t.tabla + QStringLiteral(" repite el código ") +
                                fila[columnaCodigo].trimmed() + QStringLiteral(".");
                        return false;
                    }
                    codigos.insert(codigoFila);
                }
                filas.push_back(fila);
                return true;
            });
        } catch (const ErrorLimiteArchivo& e) {
            // A file that passes its limits shows the limit's message; any other read error names
            // the table.
            return rechazoDanado(e.Mensaje());
        } catch (const ErrorBaseDatos&) {
            return rechazoDanado(QStringLiteral("No se pudo leer completa la tabla ") + t.tabla + QStringLiteral("."));
        }
        if (!falla.isEmpty()) return rechazoDanado(falla);
    }
    // The count reported is the number of rows staged in the kind's count grid.
    r.registros = static_cast<int>(r.filas[d.grillaConteo].size());
    r.aceptado = true;
    return r;
}

} // namespace

ArchivoExaminado ExaminarArchivoActualizacion(const QString& ruta, const QString& clave, const QDate& fechaRequerida,
                                              int programa, const QString& codigoEstablecimiento) {
    ArchivoExaminado r;
    const DescripcionActualizacion* d = DescripcionActualizacionPorClave(clave);
    // An unknown key is refused with the bare text "ACError".
    if (!d) return Rechazar(r, TipoMensaje::Critico, QStringLiteral("ACError"));
    try {
        // Any std::exception that escapes Examinar gives a fresh result, so header fields read
        // before the failure are dropped.
        return Examinar(r, *d, ruta, fechaRequerida, programa, codigoEstablecimiento);
    } catch (const std::exception&) {
        // Whatever fails while a file is examined (memory included) refuses it.
        return Rechazar(ArchivoExaminado{}, TipoMensaje::Critico, ConNombreArchivo(MensajeArchivoDanado, ruta));
    }
}

// ---------------------------------------------------------------- installing

void RegistrarVersionLista(Conexion& c, int idVersion, const QString& nombreArchivo, const QDate& fecha) {
    // The caller passes the file header's name, stored as "Actualización de " plus that name.
    const QString nombre = QStringLiteral("Actualización de ") + nombreArchivo;
    // A missing row is created with both dates equal to the file date.
    if (!c.Escalar(QStringLiteral("SELECT 1 FROM TblActualizaciones WHERE ActId = ?1"), {idVersion}).isValid()) {
        c.Insertar(QStringLiteral("TblActualizaciones"),
                   {{"ActId", idVersion}, {"ActNom", nombre}, {"ActFch", fecha}, {"ActAct", fecha}});
    } else if (idVersion > 100) {
        // Rows above 100 (programme services) take the file date as both the installed and the
        // required date.
        c.Ejecutar(QStringLiteral("UPDATE TblActualizaciones SET ActNom = ?1, ActFch = ?2, ActAct = ?2 WHERE ActId = ?3"),
                   {nombre, fecha, idVersion});
    } else {
        // Other rows keep their required date and take only the name and installed date; for
        // example, medicines row 1 keeps its ActAct.
        c.Ejecutar(QStringLiteral("UPDATE TblActualizaciones SET ActNom = ?1, ActFch = ?2 WHERE ActId = ?3"),
                   {nombre, fecha, idVersion});
    }
}

// True when no row carries 2000-01-01, which includes an empty table.
bool TodasLasListasInstaladas(Conexion& c) {
    return !c.Escalar(QStringLiteral("SELECT 1 FROM TblActualizaciones AS a WHERE a.ActFch = ?1"), {FechaNuncaInstalada})
                .isValid();
}

namespace {
// Per essential kind: the list table and its code column, the non-essential table and its column
// prefix, and the prefix of generated non-essential codes.
struct TipoSeleccion {
    const char* tabla;
    const char* codigo;
    const char* noEsencial;
    const char* prefijoNoe;
    const char* prefijo;
};
const TipoSeleccion* DatosTipo(int tipo) {
    static const TipoSeleccion tipos[] = {
        {"TblMedicamentos", "MedCod", "TblMedicamentosNoe", "Med", "OM"},
        {"TblInsumos", "InsCod", "TblInsumosNoe", "Ins", "OI"},
        {"TblReactivos", "ReaCod", "TblReactivosNoe", "Rea", "OR"},
    };
    // Any tipo outside 1 to 3 throws; tipo - 1 indexes the table.
    if (tipo < 1 || tipo > 3) throw ErrorBaseDatos(QStringLiteral("Tipo de lista esencial no válido."));
    return &tipos[tipo - 1];
}
} // namespace

void ActualizarNombresSeleccion(Conexion& c, int tipo, const std::vector<QStringList>& lista) {
    // Called only so that an invalid tipo throws before any update.
    DatosTipo(tipo);
    for (const auto& fila : lista) {
        // Each list row (code, name, form, concentration in columns 0 to 3) renames only the
        // lowest-SelId selection row of that kind with that code.
        c.Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelNom = ?1, SelFof = ?2, SelCon = ?3 WHERE SelId = "
                                  "(SELECT a.SelId FROM TblSeleccion AS a WHERE a.SelTip = ?4 AND a.SelCod = ?5 "
                                  "ORDER BY a.SelId LIMIT 1)"),
                   {fila.value(1), fila.value(2), fila.value(3), tipo, fila.value(0)});
    }
}

QString ObtenerCodigoNoEsencial(Conexion& c, int tipo) {
    const TipoSeleccion* t = DatosTipo(tipo);
    // The new code is the row count plus one; with 14 rows in TblMedicamentosNoe the result is
    // "OM15". Each insertion raises the count, so successive calls give successive codes.
    const qint64 n = c.Escalar(QStringLiteral("SELECT count(*) AS Nro FROM ") + QString::fromLatin1(t->noEsencial)).toLongLong();
    return QString::fromLatin1(t->prefijo) + QString::number(n + 1);
}

void ReclasificarSeleccion(Conexion& c, int tipo) {
    const TipoSeleccion* t = DatosTipo(tipo);
    struct Fila {
        qint64 id;
        QString cod, nom, fof, con;
    };
    // All selection rows of the kind are read and the query is closed before any write.
    std::vector<Fila> filas;
    {
        Consulta q = c.Consultar(QStringLiteral("SELECT a.SelId AS Sel, a.SelCod AS Cod, a.SelNom AS Nom, a.SelFof AS Fof, "
                                                "a.SelCon AS Con FROM TblSeleccion AS a WHERE a.SelTip = ?1 ORDER BY a.SelId"),
                                 {tipo});
        while (q.Siguiente()) filas.push_back({q.Entero(0), q.Texto(1), q.Texto(2), q.Texto(3), q.Texto(4)});
    }
    const QString existe = QStringLiteral("SELECT 1 FROM ") + QString::fromLatin1(t->tabla) + QStringLiteral(" WHERE ") +
                           QString::fromLatin1(t->codigo) + QStringLiteral(" = ?1");
    const QString p = QString::fromLatin1(t->prefijoNoe);
    for (const auto& f : filas) {
        // A selection whose code is still in the official list is left alone.
        if (c.Escalar(existe, {f.cod}).isValid()) continue;
        const QString codigo = ObtenerCodigoNoEsencial(c, tipo);
        const QString nom = f.nom.toUpper(), fof = f.fof.toUpper(), con = f.con.toUpper();
        c.Insertar(QString::fromLatin1(t->noEsencial), {{p + "Cod", codigo}, {p + "Nom", nom}, {p + "Fof", fof}, {p + "Con", con}});
        // The moved selection takes kind tipo + 3 (medicines 1 become 4), the new code, and the
        // upper-cased name, form and concentration also written to the non-essential table.
        c.Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelTip = ?1, SelCod = ?2, SelNom = ?3, SelFof = ?4, SelCon = ?5 "
                                  "WHERE SelId = ?6"),
                   {tipo + 3, codigo, nom, fof, con, f.id});
    }
}

ResultadoInstalacion InstalarActualizacion(Conexion& c, const QString& clave, const ArchivoExaminado& a, int programa) {
    ResultadoInstalacion r;
    const DescripcionActualizacion* d = DescripcionActualizacionPorClave(clave);
    // Only a result that was accepted with a header read can be installed; the file itself is
    // never reopened here.
    if (!d || !a.aceptado || !a.encabezadoLeido) {
        r.error = QStringLiteral("No hay un archivo de actualización examinado.");
        return r;
    }
    // Kept so that a failure after RegistrarEtapaInicial leaves the in-memory restriction as it
    // was before.
    const int restriccionAntes = RestriccionActual;
    try {
        // Every write of the install runs inside `t`; only Confirmar commits, and an exception
        // skips it.
        Transaccion t(c);
        int idVersion = d->idVersion;
        if (clave == QLatin1String("AdmActPar")) {
            InstalarParametros(c, a, r.avisos);
        } else if (clave == QLatin1String("AdmActMed")) {
            InstalarListaEsencial(c, a, 1);
        } else if (clave == QLatin1String("AdmActIns")) {
            InstalarListaEsencial(c, a, 2);
        } else if (clave == QLatin1String("AdmActRea")) {
            InstalarListaEsencial(c, a, 3);
        } else if (clave == QLatin1String("AdmActPre")) {
            InstalarServicios(c, a, 1, 0, true);
        } else if (clave == QLatin1String("AdmActPrp")) {
            // A programme install needs a programme id above 0.
            if (programa <= 0) throw ErrorBaseDatos(QStringLiteral("No se eligió el programa de salud."));
            InstalarServicios(c, a, 2, programa, false);
            // The programme's id is its version row; for example, programme 150 records row 150,
            // and both its dates are updated.
            idVersion = programa;
        } else if (clave == QLatin1String("AdmActDia")) {
            EliminarListaOficial(c, "TblDiagnostico");
            InsertarFilas(c, "TblDiagnostico", MapeoDirecto({"DiaCod", "DiaNom"}, true), a.filas[1]);
        } else if (clave == QLatin1String("AdmActRed")) {
            Reemplazar(c,
                       {{"TblEstablecimientos", {"EstCod", "MunCod", "RedCod", "EstNom", "EstAre", "EstNiv", "EstTip"}, 1},
                        {"TblMunicipios", {"MunCod", "ProCod", "MunNom"}, 2},
                        {"TblProvincias", {"ProCod", "DepCod", "ProNom"}, 3},
                        {"TblRedes", {"RedCod", "DepCod", "RedNom"}, 4},
                        {"TblDepartamentos", {"DepCod", "DepNom", "DepSgs"}, 5}},
                       a);
        } else if (clave == QLatin1String("AdmActEqu")) {
            Reemplazar(c, {{"TblEquivalencias", {"MedCod", "EquEmp", "EquReg", "EquNom"}, 1}}, a);
        } else if (clave == QLatin1String("AdmActSup")) {
            Reemplazar(c,
                       {{"TblPreguntas", {"PtaCod", "PtaTip", "PtaOrd", "PtaNom", "InsId", "RtaTip", "PtaPer"}, 1},
                        {"TblRespuestas", {"RtaId", "RtaTip", "RtaOpc"}, 2},
                        {"TblMonitoreos", {"MonId", "MonTip", "MonNom"}, 3},
                        {"TblMonitoreo", {"MonId", "MonCod"}, 4}},
                       a);
        }
        // Recorded for every kind, with the header name and date of the examined file.
        RegistrarVersionLista(c, idVersion, a.nombre, a.fecha);

        // The installation after which no list reads "never installed" ends stage 0.
        if (RestriccionActual == 0 && TodasLasListasInstaladas(c)) {
            // Runs only while the restriction is 0 and no version row still reads "never
            // installed".
            RegistrarEtapaInicial(c);
            r.etapaRegistrada = true;
        }
        EstamparUltimoUso(c);
        t.Confirmar();
    } catch (const ErrorBaseDatos& e) {
        // Only ErrorBaseDatos is caught here: warnings are dropped and the stage flag reset, so
        // the result reports the error alone.
        RestriccionActual = restriccionAntes;
        r.etapaRegistrada = false;
        r.avisos.clear();
        r.error = e.Mensaje();
        return r;
    }
    // Runs only after a successful commit; its errors are not caught here.
    RefrescarDatosListas(c);
    r.correcto = true;
    return r;
}

} // namespace pluva
