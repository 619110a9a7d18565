// The drill-down list, the two viewers, the R/R and lot lists and the chart as a user drives
// them: what a report's figure opens, the totals row, the double click to the viewers, the
// expiry colours, the locks, the hand-backs, the prints and their refusal.
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "documents/FrmOtrMov.h"
#include "platform/modal.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "referencia_prueba.h"
#include "ui/peticiones.h"
#include "reports/escritor.h"

namespace pluva::prueba {
namespace {

using namespace lista;

// Fixture for the window tests: it adds the request a report figure hands over, a way to show the
// drill-down list with one script for the list and one for each viewer opened from it, and a
// simulated double click on a grid row.
class ReferenciaVentanas : public ReferenciaBase<ListasVentanas> {
protected:
    // What a report window hands the drill-down list (the monthly report's cell: a supply,
    // its code and name, the month, source and programme).
    void Figura(const char* lista, int id, int mes = 0, int fuente = 0, int programa = 0) {
        // Resets the whole request first, so ids, month, source or programme from an earlier case
        // in the same test cannot leak into this one.
        figura = PeticionDetalle();
        figura.lista = QString::fromLatin1(lista);
        figura.ids = {id};
        figura.codigo = QStringLiteral("M001");
        figura.nombre = QStringLiteral("SUMINISTRO M001, TAB, 500 MG");
        figura.mes = mes;
        figura.fuente = fuente;
        figura.programa = programa;
    }
    // Request the next Lista call passes to AbrirDetalleLista; Figura rewrites it before each use.
    PeticionDetalle figura;
    // Shows the drill-down list; `guion` drives it, `visor` each viewer opened from it
    // (both inside the modal hook, told apart by their names).
    void Lista(std::function<void(QDialog&)> guion, std::function<void(QDialog&)> visor = {}) {
        // The modal hook receives every dialog shown during the call. The list is recognised by
        // its object name, and any other dialog is treated as a viewer opened from it. Without a
        // `visor` script, viewers are not driven at all.
        Guion([guion, visor](QDialog& d) {
            if (d.objectName() == QLatin1String("FrmOtrLisDoc")) guion(d);
            else if (visor) visor(d);
        });
        // Both scripts run inside this call, so anything they collect can be checked once it
        // returns.
        AbrirDetalleLista(QStringLiteral("OtrLisDoc"), &Llamador(), figura);
    }
    // Focuses the grid, selects the row and emits the double-click signal on column 1. This is the
    // same path a user's double click takes, so row 0 (the header) and the totals row go through
    // the list's own checks.
    static void DobleClic(QDialog& d, int fila) {
        Grilla& g = Grid(d);
        g.setFocus();
        g.SetRow(fila);
        Q_EMIT g.cellDoubleClicked(fila, 1);
    }
};

// December entries of supply 1 with source 0: entry 1's lines ×10 and ×20 and entry 2's ×5. Entry
// 3 (November), supply 2's ×7 and the positive adjustment stay out.
TEST_F(ReferenciaVentanas, LasEntradasDeUnMesSeNumeranSumanYAbrenSuDocumento) {
    Figura("ListaEntradasPorSuministroMes", 1, 12, 0);
    // Sentinel checked at the end: opening a viewer from the list must leave the global record
    // count untouched.
    NumeroRegistros = 41;
    QStringList abiertos;
    Lista(
        [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("  Lista de Documentos de Referencia"));
            EXPECT_EQ(En<QLineEdit>(d, "TxtCod")->text(), QStringLiteral("M001"));
            EXPECT_EQ(En<QLineEdit>(d, "TxtNom")->text(), QStringLiteral("SUMINISTRO M001, TAB, 500 MG"));
            EXPECT_FALSE(En<QPushButton>(d, "CmdAceptar")->isVisible());
            EXPECT_EQ(En<QComboBox>(d, "CboCol")->currentText(), QStringLiteral("Nº Documento"));
            Grilla& g = Grid(d);
            // Five grid rows are the header, the three December lines and the totals row. Columna
            // leaves the header out, so each column below has four values.
            ASSERT_EQ(g.Rows(), 5);
            EXPECT_EQ(Columna(d, 0), (QStringList{"1", "2", "3", ""}));
            // The totals cell is 10 + 20 + 5 = 35, and its number cell in column 0 is left blank.
            EXPECT_EQ(Columna(d, 3), (QStringList{"10", "20", "5", "35"}));
            // The totals row has its own back colour with white text, so it stands apart from the
            // data rows.
            EXPECT_EQ(g.CellBackColor(4, 3), 0xC07000);
            EXPECT_EQ(g.CellForeColor(4, 3), ColorBlanco);
            // The totals row opens nothing; a data row its entry.
            DobleClic(d, 4);
            EXPECT_TRUE(abiertos.isEmpty());
            // Row 3 is F-11's line, so the viewer opens entry 2.
            DobleClic(d, 3);
            // A search narrows the same figure's list.
            Teclear(d, "TxtBus", QStringLiteral("F-10"));
            QTest::keyClick(En<QLineEdit>(d, "TxtBus"), Qt::Key_Return);
            EXPECT_EQ(Columna(d, 3), (QStringList{"10", "20", "30"}));
            Click(d, "CmdCancelar");
        },
        [&](QDialog& v) {
            // Records name, title, number and document of each viewer opened; Escape on its cancel
            // button closes it so control returns to the list script.
            abiertos << v.objectName() + QLatin1Char('|') + v.windowTitle() + QLatin1Char('|') +
                            En<QLineEdit>(v, "TxtNro")->text() + QLatin1Char('|') + En<QLineEdit>(v, "TxtDoc")->text();
            QTest::keyClick(En<QPushButton>(v, "CmdCancelar"), Qt::Key_Escape);
        });
    // Exactly one viewer was opened, which confirms that the totals-row double click opened
    // nothing.
    EXPECT_EQ(abiertos, QStringList{"FrmOtrMov|Entradas|2|F-11"});
    EXPECT_EQ(NumeroRegistros, 41);
}

// A figure of the monthly report (IMM), the services report (REPES) or the quarterly order
// (CPT) opens the list with the request those windows hand, whatever an earlier report left
// in the report slots.
TEST_F(ReferenciaVentanas, UnaCifraDeReporteAbreLaListaConSuPeticion) {
    // One report figure: which report hands it, the list kind, the id and the month/source
    // filters.
    struct Caso {
        const char* de;
        const char* lista;
        int id;
        int mes;
        int fuente;
        int filas;  // documents and the totals row
    };
    // `filas` of 0 means the count is not pinned and only "at least one document plus totals" is
    // checked.
    const Caso casos[] = {
        {"IMM", "ListaEntradasPorSuministroMes", 1, 12, 0, 4},
        {"IMM", "ListaNegativosPorSuministroMes", 1, 12, 0, 0},
        {"IMM", "ListaPositivosPorSuministroMes", 1, 12, 0, 0},
        {"REPES", "ListaPacientesPorPrestacionMes", 11, 12, 0, 0},
        {"CPT", "ListaRecetariosPorSuministroMes", 1, 12, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.de) + " " + c.lista);
        // What an earlier report left behind is not read.
        ParametrosReporte.fill(QStringLiteral("X"));
        MesSeleccionado = 3;
        PeticionDetalle p;
        p.lista = QString::fromLatin1(c.lista);
        p.ids = {c.id};
        p.codigo = QStringLiteral("M001");
        p.nombre = QStringLiteral("SUMINISTRO M001, TAB, 500 MG");
        p.mes = c.mes;
        p.fuente = c.fuente;
        QList<QStringList> porPeticion;
        QString codigo, nombre;
        Guion([&](QDialog& d) {
            codigo = En<QLineEdit>(d, "TxtCod")->text();
            nombre = En<QLineEdit>(d, "TxtNom")->text();
            // Keeps every column so the row count can be checked on the first one.
            for (int k = 0; k < Grid(d).Cols(); ++k) porPeticion << Columna(d, k);
            Click(d, "CmdCancelar");
        });
        AbrirDetalleLista(QStringLiteral("OtrLisDoc"), &Llamador(), p);
        EXPECT_EQ(codigo, QStringLiteral("M001"));
        EXPECT_EQ(nombre, QStringLiteral("SUMINISTRO M001, TAB, 500 MG"));
        ASSERT_FALSE(porPeticion.isEmpty());
        // For the entries case, 4 is December's three lines plus the totals row, the same data as
        // the first test.
        if (c.filas > 0) EXPECT_EQ(porPeticion.front().size(), c.filas);
        else EXPECT_GT(porPeticion.front().size(), 1);
    }
}

// Each kind's double click: which viewer, on which document.
TEST_F(ReferenciaVentanas, CadaClaseAbreSuVisor) {
    struct Caso {
        const char* lista;
        int id;
        int mes;
        QString abierto;
    };
    // Expected viewer per kind. The services list with id 11 reaches R/R 10 through its 2026 link
    // to prestation 11; R/R 12 has the same link but is from 2025. The provider lists take
    // provider 2's entry F-11 and positive D-1, and receiver 1's negative.
    const Caso casos[] = {
        {"ListaRecetariosPorSuministroMes", 1, 12, "FrmOtrRre|AMB-15|R-15"},
        {"ListaPositivosPorSuministroMes", 1, 12, "FrmOtrMov|1|D-1"},
        {"ListaNegativosPorSuministroMes", 1, 12, "FrmOtrMov|1|1"},
        {"ListaPacientesPorPrestacionMes", 11, 12, "FrmOtrRre|AMB-15|R-15"},
        {"ListaProveedorEntradas", 2, 0, "FrmOtrMov|2|F-11"},
        {"ListaProveedorPositivos", 2, 0, "FrmOtrMov|1|D-1"},
        {"ListaProveedorNegativos", 1, 0, "FrmOtrMov|1|1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        Figura(c.lista, c.id, c.mes, 0);
        QStringList abiertos;
        Lista([](QDialog& d) {
                  // Row 1 is the first data row; each of these lists has at least one.
                  DobleClic(d, 1);
                  Click(d, "CmdCancelar");
              },
              [&](QDialog& v) {
                  abiertos << v.objectName() + QLatin1Char('|') + En<QLineEdit>(v, "TxtNro")->text() + QLatin1Char('|') +
                                  En<QLineEdit>(v, "TxtDoc")->text();
                  // Rejecting closes the viewer without any action, so the list script can
                  // continue and cancel.
                  v.reject();
              });
        // Exactly one viewer per kind, proving row 1 opens its own document's viewer.
        EXPECT_EQ(abiertos, QStringList{c.abierto});
    }
}

// Expiry colours are measured from the fixed clock date, not from the ledger dates.
TEST_F(ReferenciaVentanas, LosLotesSeColoreanPorSuVencimientoDesdeHoy) {
    // With today fixed at 20/12/2026, each lot below falls in a different colour band.
    reloj->Fijar(QDate(2026, 12, 20));
    InsertarLote(Db(), 6, "L6", QDate(2026, 12, 5), "1");    // expired on the 5th: red on the 20th
    InsertarLote(Db(), 7, "L7", QDate(2027, 2, 1), "1");     // within 3 months: orange
    InsertarLote(Db(), 8, "L8", QDate(2027, 5, 1), "1");     // 4 to 6: light yellow
    InsertarLote(Db(), 9, "L9", QDate(2027, 10, 1), "1");    // 7 to 12: green
    InsertarLote(Db(), 10, "L10", QDate(2028, 1, 1), "1");   // beyond a year: white
    // Each lot gets a 2-unit entry of supply 3 under its own document id (956..960), so it has a
    // balance and appears in the list.
    for (int lote = 6; lote <= 10; ++lote) Linea(950 + lote, 3, lote, 2, QDate(2026, 11, 5), 10, 1, 0, 1);
    Figura("ListaLotesFechasSaldo", 3);
    Lista([](QDialog& d) {
        Grilla& g = Grid(d);
        // Lots are listed in expiry order, followed by a blank name on the totals row.
        EXPECT_EQ(Columna(d, 2), (QStringList{"L6", "L7", "L8", "L9", "L10", ""}));
        const ColorVB esperados[] = {ColorRojo, ColorNaranja, ColorAmarilloClaro, ColorVerde, 0, 0xC07000};
        // Rows 1..5 are the lots and row 6 is totals. Index f − 1 maps each row onto `esperados`,
        // with 0 for the lot beyond a year.
        for (int f = 1; f < g.Rows(); ++f) EXPECT_EQ(g.CellBackColor(f, 1), esperados[f - 1]) << f;
        // Totals balance is 5 lots × 2 units = 10.
        EXPECT_EQ(g.TextMatrix(6, 4), QStringLiteral("10"));
        DobleClic(d, 1);  // the lots have no viewer
        Click(d, "CmdCancelar");
    });
    // Only the list itself was shown, confirming the lot double click opened no viewer.
    EXPECT_EQ(mostradas, 1);
}

// The grid menu of each kind: the colours its rows take and, where a row opens its
// document, that a double click on any column does (the lots open nothing).
TEST_F(ReferenciaVentanas, ElMenuDeLaGrillaDiceLosColoresYElDobleClicDeCadaClase) {
    struct Caso {
        const char* lista;
        QStringList colores;
        QStringList dobleClic;
    };
    // Kinds with a totals row only explain its colour.
    const QStringList totales = {QStringLiteral("Azul: (Totales)")};
    const Caso casos[] = {
        {"ListaEntradasPorSuministroMes", totales, {QStringLiteral("Cualquiera")}},
        {"ListaRecetariosPorSuministroMes", totales, {QStringLiteral("Cualquiera")}},
        {"ListaProveedorEntradas", totales, {QStringLiteral("Cualquiera")}},
        {"ListaLotesFechasSaldo",
         {QStringLiteral("Blanco: (Vencimiento Mayor a 1 Año)"), QStringLiteral("Verde: (Vencimiento de 7 a 12 Meses)"),
          QStringLiteral("Amarillo: (Vencimiento de 4 a 6 Meses)"), QStringLiteral("Naranja: (Vencimiento de 1 a 3 Meses)"),
          QStringLiteral("Rojo: (Vencido)"), QStringLiteral("Azul: (Totales)")},
         {}},
    };
    QString pedido;
    DescriptorMenuGrilla visto;
    QStringList dobleVisto;
    // The menu owner's items the hint shows, as it names them; what the list's adjustment
    // leaves visible is what the user reads.
    FijarMenusEmergentes([&](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu& ajustar) {
        pedido = menu;
        // Copied when the menu is requested, because the list clears the descriptor afterwards
        // (see the check after the loop).
        visto = DatosMenuGrilla;
        QMenu m;
        QAction* li3 = m.addSeparator();
        li3->setObjectName(QStringLiteral("MnuGriLi3"));
        li3->setVisible(false);
        QMenu* dob = m.addMenu(QStringLiteral("Doble Clic (Columna)"));
        dob->menuAction()->setObjectName(QStringLiteral("MnuGriDob"));
        dob->menuAction()->setVisible(false);
        for (int k = 1; k <= 4; ++k) {
            QAction* a = dob->addAction(QStringLiteral("Columna%1").arg(k));
            a->setObjectName(QStringLiteral("MnuGriDobCn%1").arg(k));
            a->setVisible(k == 1);
        }
        // A list may pass no adjustment; the menu is then left as built, with the double-click
        // part hidden.
        if (ajustar) ajustar(m);
        dobleVisto.clear();
        if (dob->menuAction()->isVisible() && li3->isVisible())
            for (QAction* a : dob->actions())
                if (a->isVisible()) dobleVisto << a->text();
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        // Provider 2 is the one with an entry (F-11); every other kind uses supply 1.
        Figura(c.lista, c.lista == QLatin1String("ListaProveedorEntradas") ? 2 : 1, 12, 0);
        pedido.clear();
        int filas = 0;
        Lista([&](QDialog& d) {
            // Data rows plus totals, without the header, is the count the menu descriptor must
            // report.
            filas = Grid(d).Rows() - 1;
            Q_EMIT Grid(d).MenuSolicitado(QPoint(1, 1));
            Click(d, "CmdCancelar");
        });
        EXPECT_EQ(pedido, QStringLiteral("MnuGri"));
        EXPECT_EQ(visto.leyenda.split(QLatin1Char('\n')), c.colores);
        EXPECT_EQ(visto.filas, filas);
        EXPECT_EQ(visto.titulo, QStringLiteral("  Lista de Documentos de Referencia"));
        // Listing kinds replace the column items with a single "Cualquiera" (any column). The lots
        // keep the submenu hidden, so nothing is recorded.
        EXPECT_EQ(dobleVisto, c.dobleClic);
    }
    // Once the lists have closed, the menu descriptor no longer carries a legend.
    EXPECT_EQ(DatosMenuGrilla.leyenda, QString());
    // Restores the default popup handling for later tests.
    FijarMenusEmergentes({});
}

// Provider 1 has no positive adjustments (D-1 is provider 2's), so the list warns and disables
// every search control.
TEST_F(ReferenciaVentanas, UnaParteSinDocumentosLoDiceYSoloDejaCancelar) {
    Figura("ListaProveedorPositivos", 1);
    Lista([this](QDialog& d) {
        EXPECT_EQ(dialogos->Textos(), QStringList{"No hay ajustes positivos registrados."});
        for (const char* c : {"CboCol", "TxtBus", "CmdBuscar", "VfxLis", "ChkBus"})
            EXPECT_FALSE(En<QWidget>(d, c)->isEnabled()) << c;
        // With searching disabled, Escape is the remaining way out.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // A month without entries opens silently, with its totals row of 0 and the search usable.
    dialogos->Limpiar();
    // March has no entries for supply 1: no warning, a lone totals row of 0, and the search stays
    // enabled.
    Figura("ListaEntradasPorSuministroMes", 1, 3, 0);
    Lista([this](QDialog& d) {
        EXPECT_TRUE(dialogos->Textos().isEmpty());
        EXPECT_EQ(Columna(d, 3), QStringList{"0"});
        EXPECT_TRUE(En<QWidget>(d, "TxtBus")->isEnabled());
        Click(d, "CmdCancelar");
    });
}

// ---- the viewers

TEST_F(ReferenciaVentanas, ElVisorDeMovimientosMuestraEImprimeYSinLineasNoImprime) {
    // Row 1 is entry 1 (F-10, provider 1, observation 5), whose three lines include supply 2.
    Figura("ListaEntradasPorSuministroMes", 1, 12, 0);
    Lista([](QDialog& d) {
              DobleClic(d, 1);
              Click(d, "CmdCancelar");
          },
          [this](QDialog& v) {
              Grilla* cab = En<Grilla>(v, "VfxCab");
              Grilla* sum = En<Grilla>(v, "VfxSum");
              ASSERT_EQ(cab->Rows(), 5);
              EXPECT_EQ(cab->TextMatrix(3, 0), QStringLiteral("Proveedor:"));
              EXPECT_EQ(cab->TextMatrix(3, 1), QStringLiteral("FARMACORP"));
              ASSERT_EQ(sum->Rows(), 5);  // title, three lines, totals
              EXPECT_EQ(sum->TextMatrix(4, 8), QStringLiteral("44.00"));
              EXPECT_EQ(En<QLineEdit>(v, "TxtObs")->text(), QStringLiteral("DONACION UNICEF"));
              // Zeroed before printing; the check at the end shows that a refused print does not
              // touch it.
              NumeroRegistros = 0;
              Click(v, "CmdImprimir");
              ASSERT_EQ(escritorio->vistasPrevias.size(), 1);
              auto libro = UltimoLibro();
              ASSERT_TRUE(libro);
              // The printed sheet repeats the provider and lists both suppliers' codes on separate
              // rows.
              EXPECT_EQ(libro->Texto(9, 2), QStringLiteral("FARMACORP"));
              EXPECT_EQ(libro->Texto(12, 1), QStringLiteral("M001"));
              EXPECT_EQ(libro->Texto(14, 1), QStringLiteral("M002"));
              v.reject();
          });
    // An entry without lines says so and refuses to print.
    Db().Insertar("TblEntradas", {{"EntId", 8}, {"ProId", 1}, {"RepId", 1}, {"EntDoc", "VACIA"}, {"ObsId", 0}});
    dialogos->Limpiar();
    NumeroRegistros = 9;
    {
        // Built and loaded directly rather than from a list. The "no supplies" warning comes while
        // loading, before the window is shown.
        FrmOtrMov v(QStringLiteral("OtrMov"), &Llamador());
        v.CargarVentana(QStringLiteral("OtrMovEnt"), 8);
        EXPECT_EQ(dialogos->Textos(), QStringList{"No hay suministros registrados."});
        Guion([this](QDialog& d) {
            // Only the title row and a totals row of 0.00.
            EXPECT_EQ(En<Grilla>(d, "VfxSum")->Rows(), 2);
            EXPECT_EQ(En<Grilla>(d, "VfxSum")->TextMatrix(1, 8), QStringLiteral("0.00"));
            Click(d, "CmdImprimir");
            EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No hay registros para imprimir."));
            d.reject();
        });
        MostrarModal(v);
    }
    // Neither the empty viewer nor its refused print changed the record count or added a preview
    // beyond the first print.
    EXPECT_EQ(NumeroRegistros, 9);
    EXPECT_EQ(escritorio->vistasPrevias.size(), 1);
}

TEST_F(ReferenciaVentanas, ElVisorDeRecetariosMuestraEImprimeLaMismaHoja) {
    // Adds a 4-unit output line at cost 1.5 to R/R 11 with source 3, making it a sale whose total
    // is 4 × 1.5 = 6.00.
    Linea(11, 1, 3, 4, QDate(2026, 12, 10), 30, 3, 0, 3);  // R/R 11 of a sale: 4 × 1.5
    PeticionDetalle recetario;
    recetario.ids = {11};
    NumeroRegistros = 6;
    Guion([this](QDialog& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Recetario/Recibo"));
        EXPECT_EQ(En<QLineEdit>(v, "TxtNro")->text(), QStringLiteral("AMB-16"));
        EXPECT_EQ(En<QLineEdit>(v, "TxtFin")->text(), QStringLiteral("V"));
        EXPECT_EQ(En<QLineEdit>(v, "TxtPsr")->text(), QStringLiteral("LUIS ROCA VACA"));
        Grilla* sum = En<Grilla>(v, "VfxSum");
        ASSERT_EQ(sum->Rows(), 3);
        EXPECT_EQ(sum->TextMatrix(2, 7), QStringLiteral("6.00"));
        // R/R 11's diagnosis comes from its link to diagnosis 21.
        EXPECT_EQ(En<Grilla>(v, "VfxDia")->TextMatrix(1, 1), QStringLiteral("COLERA"));
        Click(v, "CmdImprimir");
        auto libro = UltimoLibro();
        ASSERT_TRUE(libro);
        EXPECT_EQ(libro->Texto(4, 2), QStringLiteral("R-16"));
        EXPECT_EQ(libro->Texto(4, 6), QStringLiteral("AMB-16"));
        // A sale: the amount to pay is the total.
        bool pagar = false;
        // Scans part of the sheet for the amount-to-pay label and stops at the first row where it
        // is found; the amount sits in column 8 of that row.
        for (int f = 15; f < 40 && !pagar; ++f)
            for (int c = 1; c < 10; ++c)
                if (libro->Texto(f, c) == QStringLiteral("A Pagar (Bs.):")) {
                    EXPECT_EQ(libro->Texto(f, 8), QStringLiteral("6.00"));
                    pagar = true;
                }
        EXPECT_TRUE(pagar);
        v.reject();
    });
    MostrarVentanaPeticion(QStringLiteral("OtrRre"), &Llamador(), recetario);
    // Viewing and printing leave the record count as set.
    EXPECT_EQ(NumeroRegistros, 6);
    // A document without supplies refuses to print.
    recetario.ids = {13};
    dialogos->Limpiar();
    Guion([this](QDialog& v) {
        Click(v, "CmdImprimir");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No hay registros para imprimir."));
        v.reject();
    });
    MostrarVentanaPeticion(QStringLiteral("OtrRre"), &Llamador(), recetario);
    // The refused print added no preview to the one from R/R 11.
    EXPECT_EQ(escritorio->vistasPrevias.size(), 1);
}

// ---- the R/R list and the lot list

TEST_F(ReferenciaVentanas, LaListaDeRecetariosSirveCadaClaveYEntregaElElegido) {
    struct Caso {
        const char* clave;
        const char* titulo;
        QStringList ids;
        const char* recibido;
    };
    // Adds R/R 20 as a kit (SalTip 2) of 12/12/2026, beside the five store R/Rs of the fixture.
    Salida(20, 1, 2, 1, 1, 0, 1, QDate(2026, 12, 12), QDate(2026, 12, 12));
    // Each key filters by kind: distribution shows only the kit and rational use only the store
    // R/Rs, while the others show all. Rows run newest id first, so choosing the last row hands
    // back R/R 10 (or 20).
    const Caso casos[] = {
        {"DisRepRre", "Lista de Recetario/Recibo (Distribución)", {"20"},
         "Recetario|DisRepRre|20|1|R-1|S|0|12/12/2026|12/12/2026|12/12/2026|1|0|1|0"},
        {"UsoRepRre", "Lista de Recetario/Recibo (Uso Racional)", {"14", "13", "12", "11", "10"},
         "Recetario|UsoRepRre|10|15|R-15|S|0|06/12/2026|05/12/2026|06/12/2026|1|0|1|0"},
        {"BexRepRre", "Lista de Recetario/Recibo", {"20", "14", "13", "12", "11", "10"},
         "Recetario|BexRepRre|10|15|R-15|S|0|06/12/2026|05/12/2026|06/12/2026|1|0|1|0"},
        {"AdmModRre", "Lista de Recetario/Recibo", {"20", "14", "13", "12", "11", "10"},
         "Recetario|AdmModRre|10|15|R-15|S|0|06/12/2026|05/12/2026|06/12/2026|1|0|1|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        Llamador().recibidos.clear();
        Mostrar(QStringLiteral("OtrLisRre"), QString::fromLatin1(c.clave), [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo));
            EXPECT_EQ(Columna(d, 0), c.ids);
            // Chooses the last row, the lowest id.
            Elegir(d, static_cast<int>(c.ids.size()));
            Click(d, "CmdAceptar");
        });
        // A single hand-back line per acceptance, carrying the chosen R/R's fields.
        EXPECT_EQ(Llamador().recibidos, QStringList{QString::fromUtf8(c.recibido)});
    }
    // The modification refuses an R/R of a month whose monthly report is saved.
    InsertarImm(Db(), 2, 12, 2);
    Llamador().recibidos.clear();
    Mostrar(QStringLiteral("OtrLisRre"), QStringLiteral("AdmModRre"), [&](QDialog& d) {
        // Row 6 is R/R 10, registered in December 2026.
        Elegir(d, 6);
        Click(d, "CmdAceptar");
    });
    // The refusal hands nothing back to the caller and says which monthly report blocks it.
    EXPECT_TRUE(Llamador().recibidos.isEmpty());
    EXPECT_EQ(dialogos->Ultimo(),
              QStringLiteral("No puede modificar este recetario/recibo sin antes eliminar el (IMM) del mes de diciembre."));
}

TEST_F(ReferenciaVentanas, ElPeriodoSeBuscaEntreDosFechasYNoSeRecuerda) {
    // Choosing "Periodo" swaps the text box for two date pickers.
    Mostrar(QStringLiteral("OtrLisRre"), QStringLiteral("BexRepRre"), [&](QDialog& d) {
        auto* col = En<QComboBox>(d, "CboCol");
        col->setCurrentText(QStringLiteral("Periodo"));
        EXPECT_TRUE(En<QWidget>(d, "DtpIni")->isVisible());
        EXPECT_FALSE(En<QWidget>(d, "TxtBus")->isVisible());
        // The pickers start on the newest ledger date (06/12/2026).
        TeclaEn(d, "DtpIni", Qt::Key_Return);
        EXPECT_EQ(Columna(d, 0), QStringList{"10"});
        Click(d, "CmdCancelar");
    });
    Mostrar(QStringLiteral("OtrLisRre"), QStringLiteral("BexRepRre"), [&](QDialog& d) {
        auto* col = En<QComboBox>(d, "CboCol");
        // The period column is not remembered: a new opening starts on the first column.
        EXPECT_EQ(col->currentIndex(), 0);
        col->setCurrentText(QStringLiteral("Paciente"));
        Click(d, "CmdCancelar");
    });
    Mostrar(QStringLiteral("OtrLisRre"), QStringLiteral("BexRepRre"), [&](QDialog& d) {
        // A text column chosen earlier is remembered across openings.
        EXPECT_EQ(En<QComboBox>(d, "CboCol")->currentText(), QStringLiteral("Paciente"));
        Click(d, "CmdCancelar");
    });
}

TEST_F(ReferenciaVentanas, LaListaDeLotesEntregaElLoteElegido) {
    Mostrar(QStringLiteral("OtrLisLot"), QStringLiteral("AdmModLot"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de Lotes"));
        // Row 2 of column 1 is lot L1, whose fields make up the hand-back below.
        EXPECT_EQ(Columna(d, 1), (QStringList{"LV", "L1", "L2", "L3"}));
        Elegir(d, 2);
        Click(d, "CmdAceptar");
    });
    EXPECT_EQ(Llamador().recibidos, QStringList{"Lote|AdmModLot|1|L1|31/03/2027|M002"});
    Llamador().recibidos.clear();
    // Under this key, choosing a lot and accepting hands nothing back.
    Mostrar(QStringLiteral("OtrLisLot"), QStringLiteral("AdmModSel"), [&](QDialog& d) {
        Elegir(d, 1);
        Click(d, "CmdAceptar");
    });
    EXPECT_TRUE(Llamador().recibidos.isEmpty());
}

// ---- the chart

TEST_F(ReferenciaVentanas, LaGraficaPoneCadaTrimestreEnSuLugar) {
    // Two saved quarterly orders of the same year (numbers 1 and 3), each with three monthly
    // consumptions for supply 1; quarter 2 is not saved.
    Db().Insertar("TblCPTs", {{"CPTId", 1}, {"CPTNro", 1}, {"CPTTri", "T"}, {"GesId", 2}});
    Db().Insertar("TblCPTs", {{"CPTId", 2}, {"CPTNro", 3}, {"CPTTri", "T"}, {"GesId", 2}});
    Db().Insertar("TblCPT", {{"CPTId", 1}, {"SelId", 1}, {"CPTCS1", 30}, {"CPTCS2", 20}, {"CPTCS3", 10}, {"CPTCP1", 0},
                             {"CPTCP2", 0}, {"CPTCP3", 0}, {"CPTCV1", 0}, {"CPTCV2", 0}, {"CPTCV3", 0}});
    Db().Insertar("TblCPT", {{"CPTId", 2}, {"SelId", 1}, {"CPTCS1", 4}, {"CPTCS2", 5}, {"CPTCS3", 47}, {"CPTCP1", 0},
                             {"CPTCP2", 0}, {"CPTCP3", 0}, {"CPTCV1", 0}, {"CPTCV2", 0}, {"CPTCV3", 0}});
    PeticionDetalle grafica;
    // Supply 1 with source 1 and no programme.
    grafica.ids = {1};
    grafica.fuente = 1;
    grafica.programa = 0;
    Guion([](QDialog& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("  Consumo Histórico"));
        auto* vista = En<QChartView>(v, "PicGra");
        ASSERT_NE(vista, nullptr);
        QLineSeries* consumos = nullptr;
        for (QAbstractSeries* s : vista->chart()->series())
            if (s->objectName() == QLatin1String("Consumos")) consumos = qobject_cast<QLineSeries*>(s);
        ASSERT_NE(consumos, nullptr);
        // 2026 Q3 at x = 10..12, Q2 (not saved) at 7..9 on 0, Q1 at 4..6, 2025 Q4 (none) at 1..3.
        QList<qreal> y;
        for (const QPointF& p : consumos->points()) y << p.y();
        // The series runs from x = 12 downwards, so order 3's months come first, in reverse (47,
        // 5, 4). The missing quarter adds three zeros, then order 1 gives 10, 20, 30, and the
        // earlier year's absent quarter adds three more zeros.
        EXPECT_EQ(y, (QList<qreal>{47, 5, 4, 0, 0, 0, 10, 20, 30, 0, 0, 0}));
        EXPECT_EQ(consumos->points().front().x(), 12);
        v.reject();
    });
    MostrarVentanaPeticion(QStringLiteral("OtrGra"), &Llamador(), grafica);
    // Only the chart window was shown.
    EXPECT_EQ(mostradas, 1);
}

} // namespace
} // namespace pluva::prueba
