// The lists of saved periodic reports: the hand-back of the chosen report, and the deletion
// of the newest one (refusals before any question, the quarter guard, the questions, the row
// leaving the list).
#include <QDialog>
#include <QPushButton>
#include <QWidget>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "platform/grilla.h"
#include "support/reportes_prueba.h"
#include "ui/modales.h"
#include "upper_reports/marco_listas_reportes.h"
#include "upper_reports/registro_reportes.h"

namespace pluva::prueba {
namespace {

// Receiver that the lists hand the chosen report to; it records each report as its sigla followed
// by the row's fields, joined by "|".
class Visor : public QWidget, public ReceptorReporteGuardado {
public:
    void CargarReporteGuardado(ReporteGuardado tipo, const QStringList& fila) override {
        recibidos << SiglaReporte(tipo) + QLatin1Char('|') + fila.join(QLatin1Char('|'));
    }
    QStringList recibidos;
};

class ListasReportes : public ReportesPrueba {
public:
    using BasePrueba::Db;
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasReportesSuperiores();
    }
    int Contar(const QString& sql) { return Db().Escalar(sql).toInt(); }
    // Shows the list `clave` over the test viewer; `guion` drives it.
    void Mostrar(const QString& clave, std::function<void(QDialog&)> guion) {
        AlMostrarModal([guion](QDialog& d) {
            Activar(d);
            guion(d);
            return d.result();
        });
        MostrarVentanaModal(clave, &visor);
    }
    static Grilla& Lista(QDialog& d) { return *d.findChild<Grilla*>(QStringLiteral("VfxLis")); }
    // Focuses the grid, then moves its current row; row 1 is the first row below the header.
    static void Elegir(QDialog& d, int fila) {
        Grilla& g = Lista(d);
        g.setFocus();
        g.SetRow(fila);
    }
    static void Suprimir(QDialog& d) { QTest::keyClick(&Lista(d), Qt::Key_Delete); }

    Visor visor;
};

// The list runs newest first, so row 2 of the IMM list is report 1; the CPT row is handed over
// with all its fields.
TEST_F(ListasReportes, AceptarEntregaLaFilaElegida) {
    InsertarImm(Db(), 1, 1, 2);
    InsertarImm(Db(), 2, 2, 2);
    Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs VALUES (5, 2, 'SEGUNDO TRIMESTRE', '4.5', '1.5', 2)"));
    Mostrar(QStringLiteral("OtrLisImm"), [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Lista de Reportes (IMM)");
        // Header plus the two reports.
        EXPECT_EQ(Lista(d).Rows(), 3);
        Elegir(d, 2);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    });
    Mostrar(QStringLiteral("OtrLisCpt"), [](QDialog& d) {
        Elegir(d, 1);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    });
    EXPECT_EQ(visor.recibidos, (QStringList{"IMM|1|1|MES 1|2026", "CPT|5|2|SEGUNDO TRIMESTRE|4.5|1.5|2026"}));
}

TEST_F(ListasReportes, ListaVaciaDejaSoloCancelar) {
    Mostrar(QStringLiteral("OtrLisRps"), [](QDialog& d) {
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->isEnabled());
        EXPECT_TRUE(d.findChild<QPushButton*>(QStringLiteral("CmdCancelar"))->isEnabled());
    });
    // The empty-list message is checked after the dialog closes.
    EXPECT_EQ(dialogos->Ultimo(), "No hay (REPES) registrados.");
}

TEST_F(ListasReportes, SuprimirBorraElUltimoTrasDosPreguntas) {
    InsertarImm(Db(), 1, 4, 2);
    InsertarImm(Db(), 2, 5, 2);
    // One queued "yes" for each of the two questions.
    dialogos->Si();
    dialogos->Si();
    Mostrar(QStringLiteral("OtrLisImm"), [](QDialog& d) {
        Elegir(d, 2);
        Suprimir(d);  // not the newest: nothing, no message
        EXPECT_EQ(Lista(d).Rows(), 3);
        // Row 1 is the newest, report 2 of MES 5.
        Elegir(d, 1);
        Suprimir(d);
        EXPECT_EQ(Lista(d).Rows(), 2);
        // Only report 1 is left, now in row 1.
        EXPECT_EQ(Lista(d).TextMatrix(1, 0), "1");
    });
    EXPECT_EQ(dialogos->Textos(), (QStringList{"¿Desea eliminar el (IMM) de MES 5?",
                                                 "¿Esta totalmente seguro que desea eliminar el (IMM) de MES 5?",
                                                 "El (IMM) se eliminó correctamente."}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs")), 1);
}

TEST_F(ListasReportes, UnNoOTrasUnaBusquedaNoBorraNada) {
    InsertarImm(Db(), 1, 4, 2);
    dialogos->Si();
    // The first question is answered yes and the second no, so nothing is deleted.
    dialogos->No();
    Mostrar(QStringLiteral("OtrLisImm"), [](QDialog& d) {
        Elegir(d, 1);
        Suprimir(d);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdBuscar")), Qt::LeftButton);
        Elegir(d, 1);
        Suprimir(d);  // after a search: ignored in silence
    });
    // Only the two questions were asked: no confirmation, and the Delete after the search asked
    // nothing.
    EXPECT_EQ(dialogos->Textos().size(), 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs")), 1);
}

// Each refusal comes before any question, so no answers are queued. ModoGestionCerrada is reset
// inside each script, while RestriccionActual keeps the last case's value.
TEST_F(ListasReportes, RechazosYGuardaSinPreguntas) {
    InsertarImm(Db(), 1, 3, 2);
    Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs VALUES (1, 1, 'PRIMER TRIMESTRE', '4.5', '1.5', 2)"));
    struct Caso {
        bool cerrada;
        int etapa;
        const char* mensaje;
    };
    const Caso casos[] = {
        {true, 5, "No se puede eliminar el (IMM) en modo GESTIONES CERRADAS."},
        {false, 12, "No se puede eliminar el (IMM) en modo REPORTES."},
        {false, 5, "Antes de eliminar el (IMM) de MES 3 debe eliminar el (CPT) del primer trimestre."},
    };
    for (const Caso& c : casos) {
        Mostrar(QStringLiteral("OtrLisImm"), [&](QDialog& d) {
            ModoGestionCerrada = c.cerrada;
            RestriccionActual = c.etapa;
            Elegir(d, 1);
            Suprimir(d);
            ModoGestionCerrada = false;
        });
        EXPECT_EQ(dialogos->Ultimo(), QString::fromUtf8(c.mensaje));
    }
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs")), 1);
    // No refusal writes a row to TblModificaciones.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblModificaciones")), 0);
}

} // namespace
} // namespace pluva::prueba
