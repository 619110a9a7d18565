// The whole road through the real windows that open the document lists: "&Nuevo" of the
// window shows the list for its own key, the user picks a document in it, and the window
// loads that document (a services modification saved with its audit row, the services
// and distribution print views, a prescription/receipt started from a pending electronic
// prescription).
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QAction>
#include <QPushButton>

#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "dispensing/FrmDisRep.h"
#include "dispensing/FrmUsoPre.h"
#include "dispensing/FrmUsoRep.h"
#include "dispensing/FrmUsoRre.h"
#include "dispensing/registro.h"
#include "dispensing/registro_distribucion.h"
#include "listas_prueba.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"

namespace pluva::prueba {
namespace {

using namespace lista;

class Recorridos : public ListasVentanas {
protected:
    void SetUp() override {
        ListasVentanas::SetUp();
        RegistrarVentanasDispensacion();
        RegistrarVentanasDistribucion();
        NombreFuente1 = QStringLiteral("S");
        DispensadorUsuario = 1;
        PreferenciaVencimiento = 0;
    }
    // Each list shown picks data row `fila` (0: leaves by "&Cancelar"; -1: by Esc).
    void Elegira(int fila, const QString& lista = QStringLiteral("FrmOtrLisPrc")) {
        Guion([this, fila, lista](QDialog& d) {
            EXPECT_EQ(d.objectName(), lista);
            vistas << d.windowTitle();
            if (fila > 0) {
                Elegir(d, fila);
                Click(d, "CmdAceptar");
            } else if (fila == 0) {
                Click(d, "CmdCancelar");
            } else {
                QTest::keyClick(&d, Qt::Key_Escape);
            }
        });
    }
    // A laboratory document of source 1: a tariff line of service 12 and a typed one of 11.
    void Laboratorio(int salId, int nro, const char* doc, QDate fecha) {
        Servicios(salId, nro, 4, QString::fromLatin1(doc), fecha);
        Db().Insertar("TblRelSalPre", {{"SalId", salId}, {"PreId", 12}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 2}, {"RelCos", "0"}});
        Db().Insertar("TblRelSalPre", {{"SalId", salId}, {"PreId", 11}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "8"}});
    }
    QStringList vistas;
};

TEST_F(Recorridos, UnaModificacionDeServiciosLlegaDesdeLaListaYConservaUnaLineaQueSalioDeLaListaDeHoy) {
    Laboratorio(1, 1, "300", QDate(2026, 12, 1));
    Laboratorio(2, 2, "301", QDate(2026, 11, 20));
    Repes(11);
    // Service 12 has left today's list of source 1.
    Db().Ejecutar("UPDATE TblPrestacion SET PreAct = 0, FinId = 2 WHERE PreId = 12");
    auto& pre = Abrir<FrmUsoPre>(QStringLiteral("AdmModPreLab"));
    Grilla& g = Vfx("VfxPre");

    // November's services report is saved: that document is refused, the window stays as it was.
    Elegira(1);
    Pulsar("CmdNuevo");
    EXPECT_EQ(vistas, QStringList{"Servicios Complementarios de Laboratorio"});
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No puede modificar servicios complementarios de laboratorio sin antes "
                                                 "eliminar el (REPES) del mes de noviembre."));
    EXPECT_NE(pre.Estado(), EstadoRegistro::Edicion);
    EXPECT_TRUE(Texto("TxtDoc").isEmpty());

    // December's: every stored line is loaded, also the one whose service left the list.
    Elegira(2);
    Pulsar("CmdNuevo");
    ASSERT_EQ(pre.Estado(), EstadoRegistro::Edicion);
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("1"));
    EXPECT_EQ(Texto("TxtDoc"), QStringLiteral("300"));
    EXPECT_EQ(Texto("TxtRep"), QStringLiteral("JUAN CRUZ PAZ"));
    EXPECT_EQ(Control<SelectorFecha>("DtpFch")->Fecha(), QDate(2026, 12, 1));
    EXPECT_FALSE(Control<QComboBox>("CboFin")->isEnabled());
    ASSERT_EQ(g.Rows(), 3);
    // The user removes the typed line and keeps the other.
    const int tecleada = g.TextMatrix(1, 0) == QStringLiteral("11") ? 1 : 2;
    g.setFocus();
    g.SetRow(tecleada);
    SeleccionarPrimeraFila(g);
    g.SetRow(tecleada);
    dialogos->Si();
    Q_EMIT g.TeclaPresionada(Qt::Key_Delete, Qt::NoModifier);
    ASSERT_EQ(g.Rows(), 2);
    dialogos->Si().Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los servicios complemetarios Nº Doc: 300 se modificaron correctamente."));
    EXPECT_EQ(Filas("SELECT SalId, PreId, RelNro FROM TblRelSalPre ORDER BY SalId, rowid"),
              (QStringList{"1|12|2", "2|12|2", "2|11|1"}));
    EXPECT_EQ(Filas("SELECT ModNom, ModTip, ModNro FROM TblModificaciones"), QStringList{"Laboratorio|Modificación|1"});
}

TEST_F(Recorridos, LaVistaDeServiciosMuestraElDocumentoElegidoYSuListaLoElimina) {
    Laboratorio(1, 4, "300", QDate(2026, 12, 1));
    Laboratorio(2, 5, "301", QDate(2026, 12, 2));
    auto& rep = Abrir<FrmUsoRep>(QStringLiteral("UsoRepPreLab"));
    ReporteDirecto = true;  // as a save leaves it: the list's choice is not a direct load
    Elegira(2);
    Pulsar("CmdNuevo");
    EXPECT_EQ(vistas, QStringList{"Lista de Reportes (Laboratorio)"});
    EXPECT_EQ(rep.Clave(), QStringLiteral("UsoRepPreLab"));
    EXPECT_EQ(Texto("TxtDoc"), QStringLiteral("300"));
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("4"));
    Grilla& cab = Vfx("VfxCab");
    EXPECT_EQ(cab.TextMatrix(0, 1), QStringLiteral("Laboratorio"));
    EXPECT_EQ(cab.TextMatrix(3, 1), QStringLiteral("JUAN CRUZ PAZ"));
    EXPECT_EQ(cab.TextMatrix(4, 1), QStringLiteral("diciembre"));
    EXPECT_EQ(cab.TextMatrix(5, 1), QStringLiteral("3"));
    EXPECT_EQ(Vfx("VfxRep").Rows(), 3);
    Pulsar("CmdCancelar");

    // From the view's list the other document is deleted, with its lines and the audit row.
    Guion([](QDialog& d) {
        Elegir(d, 1);
        QTest::keyClick(&Grid(d), Qt::Key_Delete);
        EXPECT_EQ(Columna(d, 2), QStringList{"300"});
        Click(d, "CmdCancelar");
    });
    dialogos->Si().Si();
    Pulsar("CmdNuevo");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los servicios complementarios se eliminaron correctamente."));
    EXPECT_EQ(Filas("SELECT DISTINCT SalId FROM TblRelSalPre"), QStringList{"1"});
    EXPECT_EQ(Filas("SELECT ModNom, ModTip, ModNro FROM TblModificaciones"), QStringList{"Salidas (PC-Laboratorio)|Eliminación|5"});
}

TEST_F(Recorridos, LaVistaDeDistribucionesCargaElDocumentoElegidoDeCadaTipo) {
    Variable(3, 1, 1, QDate(2026, 12, 1), {1, 2});
    Fija(4, 2, 1, QDate(2027, 1, 13), QDate(2026, 12, 2));
    Db().Insertar("TblDistribucion", {{"DisId", 4}, {"SelId", 2}, {"DisCan", 12}, {"DisCos", "2"}});
    Consumo(9, 1, QStringLiteral("C-100"), 1, 1, QDate(2026, 12, 4));
    MovimientoBotiquinPrueba m;
    m.mvbId = 90;
    m.selId = 2;
    m.bqsId = 1;
    m.lotId = 1;
    m.sal = 2;
    m.fecha = QDate(2026, 12, 4);
    InsertarMovimientoBotiquin(Db(), m);
    Db().Ejecutar("UPDATE TblMovimientoBot SET SalId = 9 WHERE MvbId = 90");
    struct Caso {
        const char* clave;
        const char* lista;
        QString documento;
        QString botiquin;
        int lineas;
    };
    const Caso casos[] = {
        {"DisRepDsv", "Lista de Reportes (Distribución Interna (Saldo Variable))", "3", "EMERGENCIAS", 3},
        {"DisRepDsf", "Lista de Reportes (Distribución Interna (Saldo Fijo))", "4", "PEDIATRIA", 2},
        {"DisRepFra", "Lista de Reportes (Consumo Interno)", "C-100", "EMERGENCIAS", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        vistas.clear();
        auto& v = Abrir<FrmDisRep>(QString::fromLatin1(c.clave));
        Elegira(1, QStringLiteral("FrmOtrLisDis"));
        Pulsar("CmdNuevo");
        EXPECT_EQ(vistas, QStringList{QString::fromUtf8(c.lista)});
        EXPECT_EQ(v.Estado(), EstadoLista::Activa);
        EXPECT_EQ(Texto("TxtDoc"), c.documento);
        EXPECT_EQ(Vfx("VfxCab").TextMatrix(2, 1), c.botiquin);
        EXPECT_EQ(Vfx("VfxRep").Rows(), c.lineas);
        EXPECT_EQ(v.Clave(), QString::fromLatin1(c.clave));
        CerrarVentana();
    }
    // The fixed distribution's review, a month ahead, was told.
    EXPECT_EQ(dialogos->Textos().filter(QStringLiteral("de la próxima revisión.")).size(), 1);
}

// A programme's prescription/receipt offers the pending prescriptions of the programme chosen
// for it, whatever programme another window chose.
TEST_F(Recorridos, UnRecetarioDeProgramaOfreceSoloLasPrescripcionesDeSuPrograma) {
    Prescribir(1, 1, 2, "SAFCI", "12");
    Prescribir(2, 1, 2, "TB", "13");
    Prescribir(3, 1, 2, "SAFCI", "14");
    CerrarPrescripciones();
    Abrir<FrmUsoRre>(QStringLiteral("UsoRrp"));
    FijarGanchoMenu([](QMenu& menu) {
        for (QAction* a : menu.actions())
            if (a->text() == QStringLiteral("SAFCI")) a->trigger();
    });
    QStringList ofrecidas;
    Guion([&](QDialog& d) {
        vistas << d.windowTitle();
        ofrecidas = Columna(d, 1);
        Click(d, "CmdCancelar");
    });
    Pulsar("CmdNuevo");
    FijarGanchoMenu({});
    EXPECT_EQ(vistas, QStringList{"Lista de Prescripciones (VOTRA)"});
    EXPECT_EQ(ofrecidas, (QStringList{"12", "14"}));
}

TEST_F(Recorridos, UnRecetarioEmpiezaDesdeUnaPrescripcionPendienteOEnBlanco) {
    Prescribir(5, 1, 1, "0", "1005");
    PrescribirServicio(5, "C01", 2);
    PrescribirSuministro(5, "M001", 4);
    Prescribir(6, 2, 3, "0", "1006");
    CerrarPrescripciones();
    auto& rre = Abrir<FrmUsoRre>(QStringLiteral("UsoRrs"));
    // Esc: nothing is prepared, "&Nuevo" stays.
    Elegira(-1, QStringLiteral("FrmOtrLisVot"));
    Pulsar("CmdNuevo");
    EXPECT_EQ(vistas, QStringList{"Lista de Prescripciones (VOTRA)"});
    EXPECT_NE(rre.Estado(), EstadoRegistro::Edicion);
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    // "&Cancelar": a blank prescription/receipt.
    Elegira(0, QStringLiteral("FrmOtrLisVot"));
    Pulsar("CmdNuevo");
    ASSERT_EQ(rre.Estado(), EstadoRegistro::Edicion);
    EXPECT_TRUE(Texto("TxtDoc").isEmpty());
    EXPECT_TRUE(Texto("TxtPac").isEmpty());
    Pulsar("CmdCancelar");
    // The pending prescription of source 1, chosen: the document is prefilled from it and,
    // once saved, the prescription is consumed.
    Elegira(1, QStringLiteral("FrmOtrLisVot"));
    Pulsar("CmdNuevo");
    ASSERT_EQ(rre.Estado(), EstadoRegistro::Edicion);
    EXPECT_EQ(Texto("TxtDoc"), QStringLiteral("1005"));
    EXPECT_TRUE(Texto("TxtPac").startsWith(QStringLiteral("ROSA QUISPE MAMANI, 05/03/1980")));
    EXPECT_EQ(Texto("TxtPsr"), QStringLiteral("LUIS ROCA VACA"));
    Grilla& sum = Vfx("VfxSum");
    ASSERT_EQ(sum.Rows(), 2);
    sum.setFocus();
    sum.SetRow(1);
    SeleccionarPrimeraFila(sum);
    Q_EMIT sum.TeclaPresionada(Qt::Key_Return, Qt::NoModifier);
    Control<QLineEdit>("TxtDis")->setText(QStringLiteral("4"));
    Pulsar("CmdAgregar");
    rre.CargarDispensador({QString(), 1, QStringLiteral("EVA MITA SOLA"), 1});
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El recetario/recibo S Nº Doc: 1005 se guardó correctamente."));
    EXPECT_EQ(Valor("SELECT SalDoc FROM TblSalidas"), "1005");
    EXPECT_EQ(Prescripciones().Escalar("SELECT group_concat(RecId) FROM TblReceta").toString(), "6");
    EXPECT_EQ(vistas.size(), 3);
}

} // namespace
} // namespace pluva::prueba
