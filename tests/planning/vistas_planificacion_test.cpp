// The print views and the saved-documents lists of the programming and the quotation: F5
// after a save, the list's hand-back, a "TODAS" programming listed, printed and deleted, and
// deletions refused before any question where nothing may be written.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>

#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "planning/FrmAdqRep.h"
#include "planning/FrmProRep.h"
#include "planning/cotizacion.h"
#include "planning/planificacion_ventanas.h"
#include "planning/programacion.h"
#include "planning/registro_planificacion.h"
#include "planificacion_prueba.h"
#include "support/documentos_prueba.h"
#include "support/generador_planificacion.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "support/ventana_prueba.h"
#include "ui/tamano.h"
#include "ui/vista.h"

namespace pluva::prueba {
namespace {

// Two supplies only, with no management year or CPT data; each test saves what it needs.
class VistasPlanificacion : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasPlanificacion();
        RestriccionActual = 10;
        for (int s = 1; s <= 2; ++s) InsertarSuministro(Db(), s, 1, QStringLiteral("C%1").arg(s));
        CerrarConexion();
    }
    // Saves a test programme with source 0, which the lists show as "TODAS", returns its id and
    // closes the connection so the windows open their own.
    int GuardarTodas() {
        const ProgramacionNueva p = ProgramacionPrueba(0, QStringLiteral("enero - diciembre, 2020"), 2);
        const int id = GuardarProgramacion(Db(), p);
        CerrarConexion();
        return id;
    }
    // Each count opens and closes its own connection, leaving none open for the window that runs
    // next.
    int Contar(const char* tabla) {
        const int n = Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabla)).toInt();
        CerrarConexion();
        return n;
    }
};

// The list dialog opened by "&Nuevo" is driven inside the modal hook; its first column is
// collected before the row is chosen and accepted.
TEST_F(VistasPlanificacion, UnaProgramacionTodasSeListaSeMuestraSeImprimeYSeElimina) {
    GuardarTodas();
    Abrir(QStringLiteral("ProRepCon"));
    QStringList fuentes;
    AlMostrarModal([&](QDialog& d) {
        Activar(d);
        fuentes = lista::Columna(d, 1);
        lista::Elegir(d, 1);
        lista::Click(d, "CmdAceptar");
        return d.result();
    });
    // In the print view "&Nuevo" opens the saved-documents list instead of a new document.
    Pulsar("CmdNuevo");
    EXPECT_EQ(fuentes, QStringList{QStringLiteral("TODAS")});
    EXPECT_EQ(Vfx("VfxCab").TextMatrix(0, 1), QStringLiteral("TODAS"));
    EXPECT_EQ(Vfx("VfxRep").Rows(), 3);
    EXPECT_EQ(Vfx("VfxRep").TextMatrix(1, 20), QStringLiteral("120"));
    EXPECT_EQ(Texto("TxtTot"), QStringLiteral("480.00"));
    auto* vista = qobject_cast<FrmProRep*>(Control<QWidget>("VfxCab")->window());
    ASSERT_NE(vista, nullptr);
    // The first three print values are the number, the source and the value shown as "0"; the
    // total sits at index 6.
    EXPECT_EQ(vista->ValoresImpresion().mid(0, 3), (QStringList{QStringLiteral("1"), QStringLiteral("TODAS"), QStringLiteral("0")}));
    EXPECT_EQ(vista->ValoresImpresion().value(6), QStringLiteral("480.00"));
    Pulsar("CmdImprimir");
    EXPECT_EQ(escritorio->vistasPrevias.size(), 1);
    // The header values travel with the print: the total stands in the printout's header.
    ASSERT_TRUE(UltimoLibro());
    // The printed workbook's first 20 rows by 30 columns are searched for the total, in whichever
    // cell the layout put it.
    bool total = false;
    for (int fila = 1; fila <= 20; ++fila)
        for (int col = 1; col <= 30; ++col) total = total || UltimoLibro()->Texto(fila, col) == QStringLiteral("480.00");
    EXPECT_TRUE(total);

    // Back to the empty state, then the list deletes it.
    Pulsar("CmdCancelar");
    // Two "yes" answers are queued for the delete confirmations, then Delete on the list removes
    // the programme and Cancel closes the list.
    AlMostrarModal([&](QDialog& d) {
        Activar(d);
        lista::Elegir(d, 1);
        dialogos->Si().Si();
        lista::TeclaEn(d, "VfxLis", Qt::Key_Delete);
        lista::Click(d, "CmdCancelar");
        return d.result();
    });
    Pulsar("CmdNuevo");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("La programación se eliminó correctamente.")));
    // Both the header table and its lines are emptied by the deletion.
    EXPECT_EQ(Contar("TblProgramaciones"), 0);
    EXPECT_EQ(Contar("TblProgramacion"), 0);
}

// In closed-year mode or at restriction level 12 the list refuses Delete with one message. No
// "yes" is queued, so any confirmation asked would show up in the texts.
TEST_F(VistasPlanificacion, EnGestionCerradaOSoloReportesLaListaRehusaAntesDePreguntar) {
    GuardarTodas();
    struct Caso {
        bool cerrada;
        int etapa;
        const char* mensaje;
    } casos[] = {{true, 10, "No se puede eliminar la programación en modo GESTIONES CERRADAS."},
                 {false, 12, "No se puede eliminar la programación en modo REPORTES."}};
    for (const Caso& c : casos) {
        Abrir(QStringLiteral("ProRepCon"));
        ModoGestionCerrada = c.cerrada;
        // Closed-year mode reads its archive from the path; the test points it at the working
        // database itself.
        RutaGestionCerrada = c.cerrada ? QStringLiteral("bdPluva.mdb") : QString();  // the archive: here the same file
        RestriccionActual = c.etapa;
        AlMostrarModal([&](QDialog& d) {
            Activar(d);
            lista::Elegir(d, 1);
            lista::TeclaEn(d, "VfxLis", Qt::Key_Delete);
            lista::Click(d, "CmdCancelar");
            return d.result();
        });
        // Clears earlier messages so that `Textos()` holds only this case's refusal.
        dialogos->Limpiar();
        Pulsar("CmdNuevo");
        EXPECT_EQ(dialogos->Textos(), QStringList{QString::fromUtf8(c.mensaje)});
        // The globals are reset before the next case and before the count below, so later tests
        // see the default mode.
        ModoGestionCerrada = false;
        RutaGestionCerrada.clear();
        RestriccionActual = 10;
        CerrarVentana();
        // The refused deletion leaves both lines of the saved programme in place.
        EXPECT_EQ(Contar("TblProgramacion"), 2);
    }
}

TEST_F(VistasPlanificacion, UnaSolicitudSeImprimeComoCotizacionOComoCompra) {
    CotizacionNueva c;
    c.finId = 1;
    c.tipo = QStringLiteral("Trimestral");
    c.lista = QStringLiteral("Lista (CPT)");
    c.clasificacion = QStringLiteral("0");
    c.fecha = QDate(2026, 12, 14);
    // The lines are (selection, quantity, price): 10 × 2 + 5 × 1.5 = 27.50, the total checked
    // below.
    c.lineas = {{1, QStringLiteral("10"), QStringLiteral("2")}, {2, QStringLiteral("5"), QStringLiteral("1.5")}};
    GuardarCotizacion(Db(), c);
    CerrarConexion();
    Abrir(QStringLiteral("AdqRepCot"));
    AlMostrarModal([&](QDialog& d) {
        Activar(d);
        lista::Elegir(d, 1);
        lista::Click(d, "CmdAceptar");
        return d.result();
    });
    Pulsar("CmdNuevo");
    // Header row 6 holds the classification and row 2 the date as dd/MM/yyyy.
    EXPECT_EQ(Vfx("VfxCab").TextMatrix(6, 1), QStringLiteral("0"));
    EXPECT_EQ(Vfx("VfxCab").TextMatrix(2, 1), QStringLiteral("14/12/2026"));
    EXPECT_EQ(Texto("TxtTot"), QStringLiteral("27.50"));
    auto* vista = qobject_cast<FrmAdqRep*>(Control<QWidget>("VfxCab")->window());
    ASSERT_NE(vista, nullptr);
    // The flag decides whether the total is among the print values: empty without it, 27.50 with
    // it.
    EXPECT_EQ(vista->ValoresImpresion(false).value(6), QString());
    EXPECT_EQ(vista->ValoresImpresion(true).value(6), QStringLiteral("27.50"));

    // "&Imprimir" asks in the "Solicitud" menu: no choice prints nothing; each choice its layout.
    QString eleccion;
    QStringList pedidos;
    // Stands in for the popup: it records the menu asked for, builds its two items, lets the
    // window adjust them, then triggers the item named by `eleccion`. An empty choice triggers
    // nothing.
    FijarMenusEmergentes([&](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu& ajustar) {
        pedidos << menu;
        QMenu m;
        for (const char* item : {"MnuSolCot", "MnuSolCom"}) m.addAction(QString::fromLatin1(item))->setObjectName(QString::fromLatin1(item));
        if (ajustar) ajustar(m);
        for (QAction* a : m.actions())
            if (a->objectName() == eleccion) a->trigger();
    });
    // Three presses, with no choice, then each layout, ask the menu three times but give only two
    // previews.
    for (const char* item : {"", "MnuSolCot", "MnuSolCom"}) {
        eleccion = QString::fromLatin1(item);
        Pulsar("CmdImprimir");
    }
    // An empty hook hands popups back to the default behaviour for later tests.
    FijarMenusEmergentes({});
    EXPECT_EQ(pedidos, QStringList(3, QStringLiteral("MnuSol")));
    ASSERT_EQ(escritorio->vistasPrevias.size(), 2);
    // The two layouts must produce different previews.
    EXPECT_NE(escritorio->vistasPrevias[0], escritorio->vistasPrevias[1]);
}

TEST_F(VistasPlanificacion, F5TrasGuardarAbreLaVistaConLaProgramacionGuardada) {
    // Only supply 1 gets consumption here; supply 2 is listed with nothing.
    InsertarGestion(Db(), 20, 2020, 1);
    Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId) VALUES (1, 1, 'T', '4.5', "
                                 "'1.5', 20)"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblCPT (CPTId, SelId, CPTCS1, CPTCS2, CPTCS3, CPTCP1, CPTCP2, CPTCP3, CPTCV1, "
                                 "CPTCV2, CPTCV3) VALUES (1, 1, 10, 10, 10, 0, 0, 0, 0, 0, 0)"));
    CerrarConexion();
    Abrir(QStringLiteral("ProCon"));
    Pulsar("CmdNuevo");
    // The first item of each combo is chosen, with `activated` raised as a user's choice raises
    // it.
    for (const char* combo : {"CboFin", "CboAno", "CboPer"}) {
        auto* c = Control<QComboBox>(combo);
        c->setCurrentIndex(0);
        Q_EMIT c->activated(0);
    }
    Pulsar("CmdGenerar");
    // Answers the save confirmation, so "&Aceptar" writes the programme before F5 asks for its
    // view.
    dialogos->Si();
    Pulsar("CmdAceptar");
    Tecla("CmdNuevo", Qt::Key_F5);
    FrmProRep* vista = nullptr;
    // The view opens as a top-level widget, so it is found by type among them.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<FrmProRep*>(w)) vista = v;
    ASSERT_NE(vista, nullptr);
    auto* nro = vista->findChild<QLineEdit*>(QStringLiteral("TxtNro"));
    EXPECT_EQ(nro->text(), QStringLiteral("1"));
    // Header row 4 shows the progress: neither of the two supplies was programmed.
    EXPECT_EQ(vista->findChild<Grilla*>(QStringLiteral("VfxCab"))->TextMatrix(4, 1), QStringLiteral("0/2"));
    EXPECT_EQ(vista->findChild<Grilla*>(QStringLiteral("VfxRep"))->Rows(), 3);
    vista->close();
}

// Straight after a save the print view opens in the client area beside its working window at
// the size it was designed for: its lines with every column in sight, its search boxes at
// their width, inside the area.
TEST_F(VistasPlanificacion, LaVistaDirectaSeAbreAlTamanoDisenadoEnElArea) {
    // Opens the view directly on a saved programme, as the save path does, inside an MDI area a
    // little larger than the designed client area.
    const int id = GuardarTodas();
    QMdiArea area;
    area.resize(AreaClienteDisenada() + QSize(40, 40));
    area.show();
    // The caller deletes itself on close, which should take the view with it at the end of the
    // test.
    auto* llamador = new QWidget;
    llamador->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area.addSubWindow(llamador);
    sub->show();
    VentanaActual = QStringLiteral("ProCon");
    QPointer<VentanaVista> vista;
    // The `QPointer` receives the view and turns null once the view is deleted, which the last
    // check relies on.
    VentanaVista* v = AbrirVistaDocumentoPlan(
        vista, QStringLiteral("ProRepCon"), llamador, id,
        {QStringLiteral("TODAS"), QStringLiteral("-"), QStringLiteral("enero - diciembre, 2020"), QStringLiteral("2/2"),
         QStringLiteral("0"), QStringLiteral("14/12/2026")});
    ASSERT_NE(v, nullptr);
    // Lets the sub-window take its final geometry before it is measured.
    QApplication::processEvents();
    auto* marco = qobject_cast<QMdiSubWindow*>(v->parentWidget());
    ASSERT_NE(marco, nullptr);
    // The view may be no larger than the designed area, nor than the area actually shown.
    const QSize limite = AreaClienteDisenada().boundedTo(area.viewport()->size());
    EXPECT_LE(marco->width(), limite.width());
    EXPECT_LE(marco->height(), limite.height());
    EXPECT_TRUE(QRect(QPoint(0, 0), area.viewport()->size()).contains(marco->geometry()));
    // At least 90 % of the allowed width counts as opened at its designed width.
    EXPECT_GE(marco->width(), limite.width() * 9 / 10) << "as wide as its lines were designed";
    auto* lineas = v->findChild<Grilla*>(QStringLiteral("VfxRep"));
    ASSERT_GT(lineas->Rows(), 1);
    // Only a view as wide as the area may scroll its lines sideways.
    if (marco->width() < limite.width()) {
        EXPECT_EQ(lineas->horizontalScrollBar()->maximum(), 0) << "columns hidden sideways";
    }
    int cajas = 0;
    // Hidden search boxes are skipped; at least one must be visible, and each visible one must be
    // at least 60 px wide.
    for (const char* caja : {"TxtBus", "TxtBu1", "TxtBu2", "TxtBu3"}) {
        auto* t = v->findChild<QLineEdit*>(QString::fromLatin1(caja));
        ASSERT_NE(t, nullptr) << caja;
        if (!t->isVisible()) continue;
        ++cajas;
        EXPECT_GE(t->width(), 60) << caja;
    }
    EXPECT_GT(cajas, 0);
    llamador->close();
    // The caller goes, then the view that went with it.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vista.isNull());
}

} // namespace
} // namespace pluva::prueba
