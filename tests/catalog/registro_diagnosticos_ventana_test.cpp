// Diagnosis register dialog driven as a user does.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "catalog/apoyo_registros.h"
#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "platform/grilla.h"

namespace pluva::prueba {
namespace {

// Diagnosis register dialog tests: the fixture's `selector` records the ids the dialog hands back,
// and Mostrar takes the window key, a script, and optionally a mode and id.
class DiagnosticosVentana : public RegistrosVentanaPrueba {
protected:
    void SetUp() override {
        RegistrosVentanaPrueba::SetUp();
        // Source 2, programme 1 is the picker's context. A01 FIEBRE active; B02 TOS inactive;
        // C03 GRIPE of source 1 (no programme).
        Db().Ejecutar(QStringLiteral("INSERT INTO TblDiagnosticos (DiaId, DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, PrgId, DiaAct) "
                                     "VALUES (1, 'A01', 'FIEBRE', '10', 0, 1, 2, 1, 1), (2, 'B02', 'TOS', '5', 1, 1, 2, 1, 0), "
                                     "(3, 'C03', 'GRIPE', '8', 0, 1, 1, 0, 1), (4, 'J45', 'ASMA', '20', 0, 2, 2, 1, 1)"));
        CerrarConexion();
        // Fuente 2 and programa 1 match A01, B02 and J45, the rows that duplicate checks compare
        // against.
        peticion.fuente = 2;
        peticion.programa = 1;
    }
    // Code, then cost, then name; each box is typed into through Teclear.
    static void Llenar(QDialog& d, const QString& codigo, const QString& costo, const QString& nombre) {
        Teclear(d, "TxtCod", codigo);
        Teclear(d, "TxtCos", costo);
        Teclear(d, "TxtNom", nombre);
    }
};

TEST_F(DiagnosticosVentana, CadaCampoMaloYCadaDuplicadoSeRefusan) {
    struct Caso {
        const char* codigo;
        const char* costo;
        const char* nombre;
        QString mensaje;
        const char* pintado;
        ColorVB color;
        const char* foco;
        // Only the last case sets it: its confirmation is declined, so nothing is saved.
        bool responderNo = false;
    };
    const std::vector<Caso> casos = {
        {"X1", "3", "   ", "Registrar el nombre.", "TxtNom", ColorAmarillo, "TxtNom"},
        {"", "3", "NUEVO", "Registrar el código.", "TxtCod", ColorAmarillo, "TxtCod"},
        {"X1", "", "NUEVO", "Registrar el costo.", "TxtCos", ColorAmarillo, "TxtCos"},
        {"X1", "0", "NUEVO",
         "El costo registrado es incorrecto.\n(No puede registrar el (0) al comienzo del número sin registrar el punto decimal "
         "despues de este).\n\nNOTA:\nSi desea registrar costo (0), por favor registre (0.0).",
         "TxtCos", ColorRojo, "TxtCos"},
        {"a01", "3", "NUEVO", "Este código ya fué registrado.", "TxtCod", ColorRojo, "CmdAceptar"},
        {"X1", "3", "fiebre", "Este diagnóstico ya fué registrado.", "TxtNom", ColorRojo, "CmdAceptar"},
        {"X1", "3", "NUEVO", "¿Desea guardar los registros del diagnóstico. (NUEVO)?", "CmdAceptar", ColorAmarillo, "CmdAceptar",
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + c.costo + "/" + c.nombre);
        dialogos->Limpiar();
        // The No is queued before Mostrar so that it answers the save question.
        if (c.responderNo) dialogos->No();
        Mostrar("OtrRegDia", [&](QDialog& d) {
            Llenar(d, QString::fromLatin1(c.codigo), QString::fromLatin1(c.costo), QString::fromLatin1(c.nombre));
            Aceptar(d);
            // Exactly one message per case: the refusal, or the declined question.
            EXPECT_EQ(dialogos->Textos(), QStringList{c.mensaje});
            EXPECT_EQ(ColorFondo(En(d, c.pintado)), c.color);
            EXPECT_EQ(Foco(d), QString::fromLatin1(c.foco));
        });
        EXPECT_TRUE(selector->recibidos.empty());
        // Every case must leave the table at the same 5 rows, so no refused case writes anything.
        EXPECT_EQ(Filas(QStringLiteral("TblDiagnosticos")), 5);
    }
}

TEST_F(DiagnosticosVentana, UnDiagnosticoNuevoTomaLaFuenteYElProgramaDelSelector) {
    dialogos->Si();
    const int r = Mostrar("OtrRegDia", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Registrar Diagnóstico"));
        Teclear(d, "TxtCod", QStringLiteral("a"));
        // The similar grid shows name, code, source and programme, and cost: "FIEBRE, A01, P PR1,
        // 10" for the letter "a".
        EXPECT_EQ(En<Grilla>(d, "VfxSim")->TextMatrix(0, 0), QStringLiteral("FIEBRE, A01, P PR1, 10"));
        // Held only by an inactive diagnosis, or by one of another source: free.
        Llenar(d, QStringLiteral("b02"), QStringLiteral("12.50"), QStringLiteral("  gripe  "));
        Aceptar(d);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(dialogos->Textos(), (QStringList{QStringLiteral("¿Desea guardar los registros del diagnóstico. (GRIPE)?"),
                                               QStringLiteral("Los registros se guardaron correctamente.")}));
    // The new diagnosis gets id 5, one past the highest seeded id 4.
    ASSERT_EQ(selector->recibidos, std::vector<int>{5});
    // As the picker reads it back: with its source and programme.
    Consulta q = Db().Consultar(QStringLiteral("SELECT a.DiaCod, a.DiaNom, a.DiaCos, a.DiaCla, a.DiaTip, b.FinNom, c.PrgSgs, a.DiaAct "
                                               "FROM TblDiagnosticos AS a, TblFinanciamiento AS b, TblProgramas AS c "
                                               "WHERE a.DiaId = 5 AND a.FinId = b.FinId AND a.PrgId = c.PrgId"));
    ASSERT_TRUE(q.Siguiente());
    // The source and programme come from the request (fuente 2, programa 1), and the new row is
    // active.
    const QStringList esperado{"B02", "GRIPE", "12.50", "0", "1", "P", "PR1", "1"};
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(q.Texto(i), esperado[i]) << i;
}

TEST_F(DiagnosticosVentana, UnDiagnosticoOficialSoloCambiaSuCosto) {
    dialogos->Si();
    Mostrar(
        "OtrRegDia",
        [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Modificar Diagnóstico"));
            // Code and name are locked on the official diagnosis; only the cost is editable.
            EXPECT_FALSE(En(d, "TxtCod")->isEnabled());
            EXPECT_FALSE(En(d, "TxtNom")->isEnabled());
            EXPECT_EQ(Foco(d), QStringLiteral("TxtCos"));
            Teclear(d, "TxtCos", QStringLiteral("25.5"));
            // Return in the cost box moves focus to Aceptar, and Return there accepts.
            QTest::keyClick(En(d, "TxtCos"), Qt::Key_Return);
            EXPECT_EQ(Foco(d), QStringLiteral("CmdAceptar"));
            QTest::keyClick(En(d, "CmdAceptar"), Qt::Key_Return);
        },
        QStringLiteral("Modificar"), 4);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se modificaron correctamente."));
    EXPECT_EQ(selector->recibidos, std::vector<int>{4});
    // The cost is stored exactly as typed, "25.5".
    EXPECT_EQ(Valor(QStringLiteral("SELECT DiaCod || '/' || DiaNom || '/' || DiaCos FROM TblDiagnosticos WHERE DiaId = 4")).toString(),
              QStringLiteral("J45/ASMA/25.5"));
}

TEST_F(DiagnosticosVentana, ModificarDejaElEstadoYNoChocaConsigoMismo) {
    dialogos->Si();
    Mostrar(
        "OtrRegDia",
        [&](QDialog& d) {
            // Focus starts on the code, which is editable for this non-official diagnosis.
            EXPECT_EQ(Foco(d), QStringLiteral("TxtCod"));
            EXPECT_EQ(En<QLineEdit>(d, "TxtNom")->text(), QStringLiteral("TOS"));
            Teclear(d, "TxtNom", QStringLiteral("tos seca"));
            Aceptar(d);
        },
        QStringLiteral("Modificar"), 2);
    EXPECT_EQ(selector->recibidos, std::vector<int>{2});
    // Renaming the inactive B02 keeps DiaAct 0, DiaCla 1 and FinId 2, and its own code does not
    // count as a duplicate.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DiaNom || '/' || DiaAct || '/' || DiaCla || '/' || FinId FROM TblDiagnosticos WHERE DiaId = 2"))
                  .toString(),
              QStringLiteral("TOS SECA/0/1/2"));
}

} // namespace
} // namespace pluva::prueba
