/*
 * Writes the sample prescriptions file and the sample external patient list from fixed rows, each
 * as an exchange file of its own layout. Each row builder runs once, behind
 * TablasPrescripcionesMuestra and TablasListaExternaMuestra. EscribirMuestrasBases hands those
 * cached tables to EscribirBase, which recreates a file and inserts every row in one transaction.
 */
#include "support/muestras_bases.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <stdexcept>

#include "core/basedatos.h"
#include "core/rutas.h"
#include "schema/archivos_intercambio.h"

namespace pluva::muestras {
namespace {

using Filas = std::vector<QVariantList>;

// A patient of a prescription or of the list: the columns PacOtr … PacNac of both layouts.
QVariantList Paciente(const char* nom, const char* ape, const char* apm, const char* sex, const char* ide,
                      const char* dep, const char* dom, const QDate& nacimiento) {
    // Fifteen values: a leading "0", the given fields in parameter order, then six fixed values.
    // ConClave adds the key to make sixteen, which EscribirBase requires to equal the TblPacientes
    // column count.
    return {"0", nom, ape, apm, sex, ide, dep, dom, nacimiento, "0", 0, "0", "0", 0, 0};
}

// Takes the row by value and puts the key first: an int RecId for the prescription patients, a
// text PacCod for the external list.
QVariantList ConClave(const QVariant& clave, QVariantList fila) {
    fila.prepend(clave);
    return fila;
}

// The four tables are linked by RecId 1 to 5, and each prescription has at least one service, one
// supply and one patient row. Prescription 4 uses the programme's services under FinId 2, and
// prescription 5, with FinId 3, lists a diagnosis code as its service.
std::vector<FilasTabla> Prescripciones() {
    // Shared attention date. Only prescription 3 (RecTip 2) has a RecAte earlier than its RecAlt.
    const QDate atencion(2026, 12, 10);
    // RecId, RecTip (1 AMB, 2 INT, 3 ODO, 4 ESP), FinId, PrgSgs ("0": no programme), RecNro,
    // RecAte, RecAlt, PsrIde.
    Filas recetas = {
        {1, 1, 1, "0", "1001", atencion, atencion, "3344556"},
        {2, 1, 1, "0", "1002", atencion, atencion, "3344556"},
        {3, 2, 1, "0", "1003", QDate(2026, 12, 8), atencion, "3344557"},
        {4, 1, 2, "PSMN", "2001", atencion, atencion, "3344557"},
        {5, 4, 3, "0", "3001", atencion, atencion, "3344556"},
    };
    // RecId, PreCod, PreNue, PreRep, PreNro: services of the sample lists (source 1, the
    // programme PSMN) and, for the sale source, diagnoses of the sample catalogue.
    Filas prestaciones = {
        {1, "S101", 1, 0, 1}, {1, "S201", 1, 0, 1}, {2, "S102", 1, 0, 1}, {2, "S105", 1, 0, 1},
        {3, "S104", 1, 0, 1}, {4, "P2101", 1, 0, 1}, {4, "P2102", 0, 1, 1}, {5, "D009", 1, 0, 1},
    };
    // RecId, SumCod, SumRec: medicines and supplies of the sample lists.
    Filas suministros = {
        {1, "M01001", 10}, {1, "M01003", 6},  {2, "M01002", 1},  {2, "M01008", 4},  {2, "M01025", 10},
        {3, "M01016", 2},  {3, "M01021", 1},  {3, "I02006", 2},  {3, "I02018", 1},  {4, "M01009", 30},
        {4, "M01010", 30}, {5, "M01014", 30},
    };
    // Patient rows reuse the prescription ids as their key, one patient per prescription.
    Filas pacientes = {
        ConClave(1, Paciente("JUAN CARLOS", "MAMANI", "CHOQUE", "M", "4521873", "1", "CALLE LOS PINOS 14", QDate(1978, 5, 3))),
        ConClave(2, Paciente("LUCIA", "FLORES", "VARGAS", "F", "0", "2", "BARRIO SAN ROQUE S/N", QDate(2022, 8, 19))),
        ConClave(3, Paciente("ROSA", "QUISPE", "APAZA", "F", "6120457", "1", "AV. DEL LAGO 230", QDate(1995, 2, 11))),
        ConClave(4, Paciente("CARMEN", "TICONA", "LIMA", "F", "7033518", "3", "CALLE SUCRE 77", QDate(2001, 11, 27))),
        ConClave(5, Paciente("PEDRO", "GUTIERREZ", "ROJAS", "M", "3198260", "2", "AV. CIRCUNVALACION 410", QDate(1960, 1, 30))),
    };
    return {{"TblReceta", recetas}, {"TblPrestaciones", prestaciones}, {"TblSuministros", suministros},
            {"TblPacientes", pacientes}};
}

std::vector<FilasTabla> ListaExterna() {
    // PacCod (the list's affiliation code: birth date ddmmyy and initials), then the patient.
    return {{"TblPacientes",
             {
                 ConClave("120385MQR", Paciente("MARIA", "QUISPE", "ROCA", "F", "4987120", "1", "CALLE COMERCIO 45", QDate(1985, 3, 12))),
                 ConClave("030778JMC", Paciente("JOSE", "MAMANI", "CONDORI", "M", "3876214", "1", "AV. LOS ALAMOS 9", QDate(1978, 7, 3))),
                 ConClave("250990ATS", Paciente("ANA", "TORREZ", "SALAZAR", "F", "6543098", "2", "CALLE PUERTO 12", QDate(1990, 9, 25))),
                 ConClave("141201LCP", Paciente("LUIS", "CRUZ", "PAREDES", "M", "8123457", "2", "ZONA NORTE S/N", QDate(2001, 12, 14))),
                 ConClave("070519SVA", Paciente("SOFIA", "VARGAS", "ALANOCA", "F", "0", "3", "COMUNIDAD SANTA ROSA", QDate(2019, 5, 7))),
                 ConClave("300155RCH", Paciente("RAUL", "CHOQUE", "HUANCA", "M", "1987345", "3", "CALLE SAN LUCAS 300", QDate(1955, 1, 30))),
                 ConClave("181168ELM", Paciente("ELENA", "LIMA", "MENDOZA", "F", "2765190", "1", "AV. CIRCUNVALACION 88", QDate(1968, 11, 18))),
                 ConClave("090612DPR", Paciente("DIEGO", "PATZI", "RAMOS", "M", "0", "2", "BARRIO LOMA VERDE", QDate(2012, 6, 9))),
             }}};
}

// A file of the layout of `tipo` holding the given rows, written anew at `ruta`.
void EscribirBase(const QString& ruta, TipoArchivo tipo, const std::vector<FilasTabla>& tablas) {
    // The result is ignored, so a missing file is fine, and an older file's rows never survive
    // into the new one.
    QFile::remove(ruta);
    CrearArchivoIntercambio(ruta, tipo);
    Conexion c(ruta);
    Transaccion t(c);
    const auto layout = TablasArchivo(tipo);
    for (const auto& datos : tablas) {
        const TablaArchivo* tabla = nullptr;
        for (const auto& l : layout)
            if (l.nombre == datos.tabla) tabla = &l;
        if (!tabla) throw std::invalid_argument(("Tabla ajena al tipo de archivo: " + datos.tabla).toStdString());
        for (const auto& fila : datos.filas) {
            // Unlike EscribirArchivoActualizacion, a row must hold exactly one value per column,
            // so a fifteen-value patient row without its key throws here.
            if (fila.size() != static_cast<int>(tabla->columnas.size()))
                throw std::invalid_argument(("Fila incompleta en " + datos.tabla).toStdString());
            std::vector<std::pair<QString, QVariant>> valores;
            for (size_t i = 0; i < tabla->columnas.size(); ++i)
                valores.emplace_back(tabla->columnas[i].nombre, fila[static_cast<int>(i)]);
            c.Insertar(datos.tabla, valores);
        }
    }
    // Commits every row of every table together. A throw above skips this call.
    t.Confirmar();
}

} // namespace

// Built on the first call and kept for the rest of the run, so the tests and the written file see
// the same rows.
const std::vector<FilasTabla>& TablasPrescripcionesMuestra() {
    static const std::vector<FilasTabla> tablas = Prescripciones();
    return tablas;
}

const std::vector<FilasTabla>& TablasListaExternaMuestra() {
    static const std::vector<FilasTabla> tablas = ListaExterna();
    return tablas;
}

// Writes the prescriptions file and then the external list under the names ArchivoPrescripcion and
// ArchivoExterna, replacing existing files. Returns the two paths in that order.
QStringList EscribirMuestrasBases(const QString& carpeta) {
    QDir().mkpath(carpeta);
    const QString prescripciones = QDir(carpeta).filePath(ArchivoPrescripcion);
    const QString externa = QDir(carpeta).filePath(ArchivoExterna);
    EscribirBase(prescripciones, TipoArchivo::Prescripcion, TablasPrescripcionesMuestra());
    EscribirBase(externa, TipoArchivo::ListaPacientes, TablasListaExternaMuestra());
    return {prescripciones, externa};
}

} // namespace pluva::muestras
