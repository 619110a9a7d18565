// Two deletions of the document lists that must tell the truth: a session that may only look
// (reports-only, closed period) deletes no complementary-services document, and a pending
// prescription that vanished meanwhile is not reported as deleted.
#include <QTest>

#include "core/contexto.h"
#include "documents/servicios_lista.h"
#include "listas_prueba.h"
#include "platform/grilla.h"

namespace pluva::prueba {
namespace {

using namespace lista;

TEST_F(ListasVentanas, UnaSesionQueSoloMiraNoEliminaServicios) {
    Servicios(1, 1, 4, QStringLiteral("L-1"), QDate(2026, 12, 3));
    Db().Insertar("TblRelSalPre", {{"SalId", 1}, {"PreId", 11}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}});
    struct Caso {
        const char* que;
        int etapa;
        bool cerrada;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"solo reportes", 12, false, "No se pueden eliminar los servicios complementarios en modo REPORTES."},
        {"gestion cerrada", 4, true, "No se pueden eliminar los servicios complementarios en modo GESTIONES CERRADAS."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        RestriccionActual = c.etapa;
        ModoGestionCerrada = c.cerrada;
        RutaGestionCerrada = QStringLiteral("bdPluva.mdb");  // the archive opened: here the same file
        dialogos->Limpiar();
        const QString antes = Instantanea();
        // No question is asked (none is scripted): the refusal comes first.
        Mostrar(QStringLiteral("OtrLisPrc"), QStringLiteral("UsoRepPreLab"), [&](QDialog& d) {
            Elegir(d, 1);
            QTest::keyClick(&Grid(d), Qt::Key_Delete);
            EXPECT_EQ(dialogos->Textos(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_EQ(Grid(d).Rows(), 2);
            Click(d, "CmdCancelar");
        });
        EXPECT_EQ(Instantanea(), antes);
        // The data module refuses too.
        EXPECT_FALSE(EliminarServiciosComplementarios(Db(), {1, 1, QStringLiteral("Laboratorio"), QDate(2026, 12, 3)}));
        EXPECT_EQ(Instantanea(), antes);
    }
    ModoGestionCerrada = false;
    RutaGestionCerrada.clear();
    RestriccionActual = 4;
    EXPECT_TRUE(EliminarServiciosComplementarios(Db(), {1, 1, QStringLiteral("Laboratorio"), QDate(2026, 12, 3)}));
    EXPECT_EQ(Db().Escalar("SELECT count(*) FROM TblSalidas WHERE SalId = 1").toInt(), 0);
}

TEST_F(ListasVentanas, UnaPrescripcionQueYaNoEstaSeDiceAsi) {
    Prescribir(1, 1, 1, "0", "12");
    Prescribir(2, 1, 1, "0", "13");
    CerrarPrescripciones();
    Mostrar(QStringLiteral("OtrLisVot"), QStringLiteral("UsoRrs"), [&](QDialog& d) {
        EXPECT_EQ(Columna(d, 1), (QStringList{"12", "13"}));
        // Dispensed meanwhile in another open copy.
        Prescripciones().Ejecutar("DELETE FROM TblReceta WHERE RecId = 1");
        CerrarPrescripciones();
        dialogos->Si().Si();
        Elegir(d, 1);
        QTest::keyClick(&Grid(d), Qt::Key_Delete);
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La prescripción (VOTRA) Nº 12 ya no está registrada."));
        EXPECT_FALSE(dialogos->Dijo(QStringLiteral("La prescripción (VOTRA) se eliminó correctamente.")));
        EXPECT_EQ(Columna(d, 1), QStringList{"13"});
        // The one still there is deleted as before.
        dialogos->Si().Si();
        Elegir(d, 1);
        QTest::keyClick(&Grid(d), Qt::Key_Delete);
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La prescripción (VOTRA) se eliminó correctamente."));
        Click(d, "CmdCancelar");
    });
    EXPECT_EQ(Prescripciones().Escalar("SELECT count(*) FROM TblReceta").toInt(), 0);
}

} // namespace
} // namespace pluva::prueba
