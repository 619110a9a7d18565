// The reference lists: what each list shows on its first load and for each kind of search
// (prefix, whole text, anywhere, cost, monitoring group), and the window that shows them,
// searches and prints them.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "admin/FrmAdmRef.h"
#include "admin/registro.h"
#include "admin/actualizacion.h"
#include "admin/listas_referencia.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "support/instalacion_muestras.h"
#include "support/ventana_prueba.h"
#include "support/muestras_actualizacion.h"

using namespace pluva;
using namespace pluva::muestras;
using namespace pluva::prueba;

namespace {

class Referencias : public prueba::VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasListas();
        InstalarMuestras(Db(), Ruta(QStringLiteral("muestras")));
    }
    void TearDown() override {
        FijarMenusEmergentes({});
        VentanaPrueba::TearDown();
    }

    // The rows a statement gives, each as its fields joined by "|".
    QStringList Filas(const ConsultaReferencia& c) {
        QStringList r;
        Consulta q = Db().Consultar(c.sql, c.parametros);
        while (q.Siguiente()) {
            QStringList f;
            for (int i = 0; i < c.columnas; ++i) f << q.Texto(i);
            r << f.join('|');
        }
        return r;
    }
    QStringList Buscar(ListaReferencia lista, CriterioReferencia c, int fuente = 0, int programa = 0) {
        return Filas(ConstruirConsultaReferencia(lista, true, c, fuente, programa));
    }
    static QStringList Columna(const QStringList& filas, int i) {
        QStringList r;
        for (const auto& f : filas) r << f.section('|', i, i);
        return r;
    }

    FrmAdmRef& Abrir(const QString& clave) { return *(ventana = &VentanaPrueba::Abrir<FrmAdmRef>(clave)); }
    Grilla& Vfx() { return VentanaPrueba::Vfx("VfxRef"); }

    FrmAdmRef* ventana = nullptr;
};

// Searches by each form, on the installed sample lists.
TEST_F(Referencias, BusquedasPorColumna) {
    struct Caso {
        const char* nombre;
        ListaReferencia lista;
        CriterioReferencia criterio;
        int fuente;
        QStringList codigos;  // column 0 of the rows, in order
    };
    auto c = [](const char* columna, const char* bus, const char* bu1 = "", const char* bu2 = "", const char* bu3 = "",
                bool alEscribir = false) {
        CriterioReferencia r;
        r.columna = QString::fromUtf8(columna);
        r.txtBus = QString::fromUtf8(bus);
        r.txtBu1 = QString::fromUtf8(bu1);
        r.txtBu2 = QString::fromUtf8(bu2);
        r.txtBu3 = QString::fromUtf8(bu3);
        r.buscarAlEscribir = alEscribir;
        return r;
    };
    const std::vector<Caso> casos = {
        {"nombre, forma y concentración por prefijo", ListaReferencia::Medicamentos, c("Medicamento", "", "AMOX", "POL"), 0, {"M01005"}},
        {"código por prefijo", ListaReferencia::Medicamentos, c("Código", "M0102"), 0,
         {"M01029", "M01022", "M01027", "M01023", "M01020", "M01021", "M01024", "M01028", "M01026", "M01025"}},
        {"costo exacto con la búsqueda por botón", ListaReferencia::Medicamentos, c("Costo", "0.1"), 0, {}},
        {"costo por prefijo al escribir", ListaReferencia::Medicamentos, c("Costo", "0.1", "", "", "", true), 0,
         {"M01003", "M01012", "M01015", "M01007", "M01001"}},
        {"nivel por prefijo en las listas esenciales", ListaReferencia::Reactivos, c("Nivel de Atención", "I"), 0,
         Columna(Filas(ConstruirConsultaReferencia(ListaReferencia::Reactivos, false, {})), 0)},
        {"nivel exacto en los servicios", ListaReferencia::Prestaciones, c("Nivel de Atención", "II"), 1,
         {"S202", "S302", "S204", "S301"}},
        {"nivel que solo empieza un código de nivel", ListaReferencia::Prestaciones, c("Nivel de Atención", "I"), 1,
         Columna(Filas(ConstruirConsultaReferencia(ListaReferencia::Prestaciones,
                                                   true, c("Nivel de Atención", "I"), 1, 0)), 0)},
        {"establecimiento en cualquier parte del nombre", ListaReferencia::Establecimientos, c("Establecimiento", "SAN"), 0,
         {"200201", "200102", "100201", "300202", "300201"}},
        {"municipio solo por el comienzo", ListaReferencia::Establecimientos, c("Municipio", "SAN"), 0,
         {"200201", "200102", "200101", "100201", "300202", "300201"}},
        {"red por el tercer cuadro", ListaReferencia::Establecimientos, c("ES/MU/CR", "", "", "", "RED SUR O"), 0,
         {"300301", "300202"}},
        {"un municipio por cada red de sus establecimientos", ListaReferencia::Municipios, c("Municipio", "SANTA ROSA"), 0,
         {"30102", "30102"}},
        {"un texto con comillas y comodines es texto", ListaReferencia::Diagnosticos, c("Nombre", "%' OR '1'='1"), 0, {}},
        {"un guion bajo no es un comodín", ListaReferencia::Diagnosticos, c("Código", "D_0"), 0, {}},
        {"una columna ajena busca la lista entera", ListaReferencia::Coordinaciones, c("Otra", "X"), 0,
         {"22", "21", "11", "12", "31", "32"}},
        {"programas oficiales por siglas", ListaReferencia::Programas, c("Siglas", "P"), 0, {"2", "22", "21", "1"}},
        {"equivalencias por empresa", ListaReferencia::Equivalencias, c("Empresa", "FARMACÉUTICA C"), 0,
         {"M01012", "M01015", "M01011"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QStringList filas = Buscar(k.lista, k.criterio, k.fuente);
        EXPECT_EQ(Columna(filas, 0), k.codigos);
    }
    // The prefix on the levels found I, II and III; the exact form only the whole acronym.
    EXPECT_EQ(Buscar(ListaReferencia::Reactivos, c("Nivel de Atención", "I")).size(), 12);
    EXPECT_TRUE(Buscar(ListaReferencia::Prestaciones, c("Nivel de Atención", "I"), 1).size() == 11);
}

// First loads: the long lists load whole, the others at most 50 rows; a search has no
// limit; an empty list says its update is missing, an empty search says so.
TEST_F(Referencias, LimitesYMensajes) {
    for (int i = 0; i < 60; ++i)
        Db().Ejecutar("INSERT INTO TblDiagnostico (DiaCod, DiaNom) VALUES (?1, ?2)",
                      {QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("ZZ %1").arg(i)});
    const auto primera = ConstruirConsultaReferencia(ListaReferencia::Diagnosticos, false, {});
    EXPECT_EQ(Filas(primera).size(), 50);
    CriterioReferencia codigo;
    codigo.columna = "Código";
    const QStringList todos = Buscar(ListaReferencia::Diagnosticos, codigo);
    EXPECT_EQ(todos.size(), 84);
    EXPECT_EQ(Columna(todos, 1).first(), "AMIGDALITIS AGUDA");

    // Related services: each half limited on its own, ordered by service then supply.
    const auto relacionadas = Filas(ConstruirConsultaReferencia(ListaReferencia::PrestacionesRelacionadas, false, {}, 1, 0));
    EXPECT_EQ(relacionadas.size(), 21);
    EXPECT_EQ(relacionadas.first(), "S104|ATENCIÓN DE PARTO NORMAL|450|I|I02018|CINTA UMBILICAL|SOBRE|estéril");

    // A monitoring group: the members of group 101 among the medicines.
    CriterioReferencia grupo;
    grupo.columna = "Monitoreos (Sum)";
    grupo.grupo = 101;
    EXPECT_EQ(Columna(Buscar(ListaReferencia::Medicamentos, grupo), 0), QStringList({"M01004", "M01001", "M01008", "M01009"}));

    // Row 0 and local programmes are never listed.
    Db().Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (90, 'LOCAL', 'AAA', 1, 1)");
    EXPECT_EQ(Columna(Filas(ConstruirConsultaReferencia(ListaReferencia::Programas, false, {})), 0),
              QStringList({"2", "22", "21", "1"}));

    Db().Ejecutar("DELETE FROM TblMedicamentos");
    const auto vacia = ConstruirConsultaReferencia(ListaReferencia::Medicamentos, false, {});
    EXPECT_EQ(vacia.mensajeVacio, "El Sistema PLUVA no tiene la actualización de medicamentos esenciales.\n\n"
                                  "Vea actualizaciones en:\nAdministración > Acerca del Sistema PLUVA o presione (F11).");
    EXPECT_EQ(ConstruirConsultaReferencia(ListaReferencia::Medicamentos, true, codigo).mensajeVacio,
              "No hay medicamentos esenciales con esa búsqueda.");
    EXPECT_EQ(ConstruirConsultaReferencia(ListaReferencia::Botiquines, false, {}).mensajeVacio, "No hay botiquines registrados.");
}

// The window: "&Nuevo" sets up the key's list, typing searches (as the user types when the
// preference is on), "&Imprimir" prints what the grid shows, "&Cancelar" goes idle and then closes.
TEST_F(Referencias, VentanaMuestraBuscaImprimeYCierra) {
    Abrir("AdmRefEst");
    EXPECT_EQ(ventana->windowTitle(), "Administración > Referencias > Lista de Establecimientos de Salud");
    EXPECT_FALSE(Control("CmdImprimir")->isEnabled());
    Pulsar("CmdNuevo");
    auto* cboCol = Control<QComboBox>("CboCol");
    EXPECT_EQ(cboCol->count(), 8);
    EXPECT_EQ(cboCol->currentText(), "ES/MU/CR");
    EXPECT_TRUE(Control<QLineEdit>("TxtBu1")->isVisible());
    EXPECT_FALSE(Control<QLineEdit>("TxtBus")->isVisible());
    EXPECT_EQ(Vfx().Rows() - 1, 14);
    EXPECT_EQ(Vfx().TextMatrix(0, 1).trimmed(), "Establecimiento de Salud");

    // Enter before anything was typed does nothing; typing (upper case, quotes dropped) and Enter search.
    auto* bu1 = Control<QLineEdit>("TxtBu1");
    bu1->setFocus();
    QTest::keyClick(bu1, Qt::Key_Return);
    EXPECT_EQ(Vfx().Rows() - 1, 14);
    QTest::keyClicks(bu1, "pue'");
    EXPECT_EQ(bu1->text(), "PUE");
    if (!Control<QCheckBox>("ChkBus")->isChecked()) QTest::keyClick(bu1, Qt::Key_Return);
    EXPECT_EQ(Vfx().Rows() - 1, 7);  // five PUESTO DE SALUD, two in PUERTO ALEGRE

    // Search as the user types: F2 turns it on and stores the preference.
    QTest::keyClick(bu1, Qt::Key_F2);
    EXPECT_EQ(PreferenciaBusqueda, Control<QCheckBox>("ChkBus")->isChecked() ? 1 : 0);
    Control<QCheckBox>("ChkBus")->setChecked(true);
    QTest::keyClicks(bu1, "RTO");
    EXPECT_EQ(Vfx().Rows() - 1, 2);

    // Print repeats the statement that filled the grid.
    Pulsar("CmdImprimir");
    EXPECT_EQ(escritorio->vistasPrevias.size(), 1);
    EXPECT_EQ(ventana->ConsultaActual().parametros.size(), 3);

    // A column choice shows its controls, keeping the old text.
    cboCol->setCurrentIndex(0);
    EXPECT_TRUE(Control<QLineEdit>("TxtBus")->isVisible());
    EXPECT_FALSE(bu1->isVisible());

    // A search that finds nothing, then a print with no rows.
    auto* bus = Control<QLineEdit>("TxtBus");
    bus->setFocus();
    QTest::keyClicks(bus, "9");
    if (!Control<QCheckBox>("ChkBus")->isChecked()) QTest::keyClick(bus, Qt::Key_Return);
    EXPECT_EQ(dialogos->Ultimo(), "No hay establecimientos de salud con esa búsqueda.");
    Pulsar("CmdImprimir");
    EXPECT_EQ(dialogos->Ultimo(), "No hay registros para imprimir.");
    EXPECT_EQ(escritorio->vistasPrevias.size(), 1);

    Pulsar("CmdCancelar");
    EXPECT_EQ(ventana->Estado(), EstadoLista::Inactiva);
    EXPECT_EQ(cboCol->count(), 0);
    EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Control("CmdImprimir")->isEnabled());
    EXPECT_EQ(VentanaActual, "AdmRefEst");
    Pulsar("CmdCancelar");
    EXPECT_EQ(VentanaActual, "Mdi");
    EXPECT_FALSE(ventana->isVisible());
}

// The services keys ask which list: the services of source 1 with their related supplies,
// searched by a monitoring group; dismissing the menu leaves the window idle.
TEST_F(Referencias, VentanaServiciosRelacionados) {
    QString accion = "Rel";
    FijarMenusEmergentes([&](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&) {
        if (menu == QLatin1String("MnuPre")) AccionMenu = accion;
    });
    Abrir("AdmRefPrs");
    Pulsar("CmdNuevo");
    EXPECT_EQ(ventana->Estado(), EstadoLista::Activa);
    EXPECT_EQ(Vfx().Cols(), 8);
    EXPECT_EQ(Vfx().Rows() - 1, 21);
    EXPECT_TRUE(Control<QCheckBox>("ChkAgr")->isVisible());
    auto* cboCol = Control<QComboBox>("CboCol");
    EXPECT_EQ(cboCol->currentText(), "Servicios");
    cboCol->setCurrentIndex(cboCol->findText("Monitoreos (Pre)"));
    auto* cboBus = Control<QComboBox>("CboBus");
    EXPECT_TRUE(cboBus->isVisible());
    ASSERT_EQ(cboBus->count(), 1);  // no classifications: the services group alone
    cboBus->setCurrentIndex(0);
    Q_EMIT cboBus->activated(0);
    EXPECT_EQ(Vfx().Rows() - 1, 6);  // S103 and S104 with their related supplies
    Control<QCheckBox>("ChkAgr")->setChecked(true);
    EXPECT_GT(Vfx().rowSpan(1, 0), 1);

    Pulsar("CmdCancelar");
    EXPECT_FALSE(Control<QCheckBox>("ChkAgr")->isChecked());
    accion = "0";
    Pulsar("CmdNuevo");
    EXPECT_EQ(ventana->Estado(), EstadoLista::Inactiva);
    EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
}

} // namespace
