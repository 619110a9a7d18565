// The files of samples/ as the program reads them: the sample update files installed in
// order give the quarter's supervision questions it can answer; the sample pending
// prescriptions and external patient list pass the readers of the windows that use them.
#include <QDir>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <stdexcept>

#include "admin/actualizacion.h"
#include "catalog/lista_auxiliar.h"
#include "core/basedatos.h"
#include "core/contexto.h"
#include "dispensing/prescripcion.h"
#include "documents/prescripciones_lista.h"
#include "platform/reloj.h"
#include "schema/archivos_intercambio.h"
#include "schema/prescripciones.h"
#include "support/base_prueba.h"
#include "support/muestras_actualizacion.h"
#include "support/muestras_bases.h"
#include "upper_reports/supervision.h"

using namespace pluva;
using namespace pluva::muestras;

namespace {

class Muestras : public prueba::BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        carpetaMuestras = Ruta(QStringLiteral("muestras"));
        EscribirMuestrasActualizacion(carpetaMuestras);
    }

    // Every sample list of a first installation, in order, as the update window installs it.
    void InstalarListas() {
        for (const Muestra& m : MuestrasActualizacion()) {
            if (m.tipo == TipoActualizacion::ServiciosPrograma) continue;  // offered once the programme is chosen
            SCOPED_TRACE(m.clave.toStdString());
            const auto* d = DescripcionActualizacionPorClave(m.clave);
            const QDate requerida = d->idVersion ? CargarFechaRequerida(Db(), d->idVersion) : QDate();
            const ArchivoExaminado a = ExaminarArchivoActualizacion(QDir(carpetaMuestras).filePath(m.archivo), m.clave,
                                                                    requerida, 0, CodigoEstablecimiento);
            ASSERT_TRUE(a.aceptado) << a.mensaje.toStdString();
            const ResultadoInstalacion r = InstalarActualizacion(Db(), m.clave, a, 0);
            ASSERT_TRUE(r.correcto) << r.error.toStdString();
        }
    }

    // The values of one column of a sample's table.
    static std::set<QString> Codigos(const std::vector<FilasTabla>& tablas, const char* tabla, int columna = 0) {
        std::set<QString> r;
        for (const auto& t : tablas)
            if (t.tabla == QLatin1String(tabla))
                for (const auto& f : t.filas) r.insert(f.at(columna).toString());
        return r;
    }
    static const std::vector<QVariantList>& Filas(const std::vector<FilasTabla>& tablas, const char* tabla) {
        for (const auto& t : tablas)
            if (t.tabla == QLatin1String(tabla)) return t.filas;
        throw std::invalid_argument(tabla);
    }

    QString carpetaMuestras;
};

// Every quarter's supervision has physical counts of the sample's supplies and questions of
// its periods, each with a way to answer it: a typed number (kinds 1 and 3) or the options
// of its kind.
TEST_F(Muestras, LaSupervisionDeCadaTrimestreTienePreguntas) {
    ASSERT_NO_FATAL_FAILURE(InstalarListas());
    const std::set<QString> preguntas = Codigos(MuestraPorClave("AdmActSup").tablas, "TblPreguntas");
    std::set<QString> preguntadas;
    for (int trimestre = 1; trimestre <= 4; ++trimestre) {
        SCOPED_TRACE(trimestre);
        const PeriodoSupervision periodo = PeriodoTrimestre(trimestre, 2026);
        const auto conteos = CargarPreguntasSaldoFisico(Db());
        const auto delPeriodo = CargarPreguntasPeriodo(Db(), periodo.mesFinal);
        ASSERT_FALSE(conteos.empty());
        ASSERT_FALSE(delPeriodo.empty());
        int conSuministro = 0;
        for (const auto& p : conteos) {
            EXPECT_EQ(p.tipoRespuesta, 3);
            if (p.texto.startsWith(QStringLiteral("Registre el saldo físico de ("))) ++conSuministro;
            preguntadas.insert(p.codigo);
        }
        // The counts that name a code find it in the official lists.
        EXPECT_GE(conSuministro, 3);
        for (const auto& p : delPeriodo) {
            SCOPED_TRACE(p.codigo.toStdString());
            EXPECT_TRUE(p.tipoRespuesta == 1 || (p.tipoRespuesta > 3 && !OpcionesRespuesta(Db(), p.tipoRespuesta).empty()));
            preguntadas.insert(p.codigo);
        }
    }
    // Over the year every question of the sample is asked.
    EXPECT_EQ(preguntadas, preguntas);
}

// The sample pending prescriptions: the file passes the check of the prescription readers,
// each prescription reads whole and is found for its source and programme, the list of each
// source shows its own, and their codes are those of the sample lists.
TEST_F(Muestras, LasPrescripcionesSeLeenSinRechazos) {
    EscribirMuestrasBases(Carpeta());
    QString porque;
    ASSERT_TRUE(AbrirArchivoPrescripciones(&porque)) << porque.toStdString();
    const auto& tablas = TablasPrescripcionesMuestra();

    std::set<QString> servicios = Codigos(MuestraPorClave("AdmActPre").tablas, "TblPrestaciones");
    for (const QString& c : Codigos(MuestraPorClave("AdmActPrp").tablas, "TblPrestaciones")) servicios.insert(c);
    const std::set<QString> diagnosticos = Codigos(MuestraPorClave("AdmActDia").tablas, "TblDiagnosticos");
    std::set<QString> suministros = Codigos(MuestraPorClave("AdmActMed").tablas, "TblMedicamentos");
    for (const QString& c : Codigos(MuestraPorClave("AdmActIns").tablas, "TblInsumos")) suministros.insert(c);

    std::map<int, int> porFuente;
    for (const QVariantList& receta : Filas(tablas, "TblReceta")) {
        const int recId = receta.at(0).toInt();
        SCOPED_TRACE(recId);
        QString error;
        const auto p = LeerPrescripcion(recId, &error);
        ASSERT_TRUE(p.has_value()) << error.toStdString();
        EXPECT_TRUE(BuscarPrescripcionVotra(p->finId, p->finId == 2 ? p->prgSgs : QStringLiteral("0")));
        EXPECT_FALSE(p->prestaciones.empty());
        EXPECT_FALSE(p->suministros.empty());
        for (const auto& s : p->prestaciones)
            EXPECT_TRUE(p->finId == 3 ? diagnosticos.count(s.codigo) : servicios.count(s.codigo)) << s.codigo.toStdString();
        for (const auto& s : p->suministros) EXPECT_TRUE(suministros.count(s.codigo)) << s.codigo.toStdString();
        ++porFuente[p->finId];
    }
    EXPECT_EQ(porFuente.size(), 3u);
    const std::pair<const char*, int> listas[] = {{"UsoRrs", 1}, {"UsoRrp", 2}, {"UsoRrv", 3}};
    for (const auto& [clave, fuente] : listas) {
        SCOPED_TRACE(clave);
        QString error;
        QStringList rechazadas;
        const auto filas = ListarPrescripciones(QLatin1String(clave), QStringLiteral("PSMN"), {}, &error, &rechazadas);
        ASSERT_TRUE(filas.has_value()) << error.toStdString();
        EXPECT_TRUE(rechazadas.isEmpty());
        EXPECT_EQ(static_cast<int>(filas->size()), porFuente[fuente]);
    }
}

// The sample external patient list passes the list's check, shows every patient, and each
// one is registered in a facility that installed the sample lists (its departments).
TEST_F(Muestras, LaListaExternaSeLeeYCadaPacienteSeRegistra) {
    ASSERT_NO_FATAL_FAILURE(InstalarListas());
    EscribirMuestrasBases(Carpeta());
    QString porque;
    auto externa = AbrirListaExterna(&porque);
    ASSERT_TRUE(externa) << porque.toStdString();
    const FilasLista filas = ListarPacientesExternos(*externa, {});
    ASSERT_EQ(filas.size(), Filas(TablasListaExternaMuestra(), "TblPacientes").size());
    for (const QStringList& fila : filas) {
        SCOPED_TRACE(fila.join(QLatin1Char('|')).toStdString());
        const CopiaPaciente copia = CopiarPacienteExterno(Db(), fila, Hoy());
        EXPECT_EQ(copia.estado, CopiaPaciente::Estado::Copiado) << copia.dato.toStdString();
    }
}

} // namespace
