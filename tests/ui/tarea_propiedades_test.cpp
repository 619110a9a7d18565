// The task flow (choose → check → confirm → run → result) and the property-grid editor.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "core/archivos.h"
#include "core/copia_progreso.h"
#include "core/filtros.h"
#include "platform/grilla.h"
#include "support/ventana_prueba.h"
#include "ui/propiedades.h"
#include "ui/tarea.h"

namespace pluva::prueba {
namespace {

class Tareas : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        // FijarMomentoProgreso(0) here and -1 in TearDown bracket each test, so the setting does
        // not carry over into other tests.
        FijarMomentoProgreso(0);
    }
    void TearDown() override {
        FijarMomentoProgreso(-1);
        VentanaPrueba::TearDown();
    }
    // A task that records its steps; `falla` makes the run fail.
    Tarea Registrada(QStringList& pasos, const QString& archivo, bool verifica, bool confirma, bool falla) {
        // Each step appends its name to `pasos`, which the lambdas capture by reference, so the
        // list must outlive the task's run.
        Tarea t;
        t.elegir = [&pasos, archivo] { pasos << QStringLiteral("elegir"); return archivo; };
        t.verificar = [&pasos, verifica](QString& a) {
            pasos << QStringLiteral("verificar");
            // verificar may rewrite the file name; appending ".plv" here is why the later steps
            // see "a.plv".
            a += QStringLiteral(".plv");
            return verifica;
        };
        t.confirmar = [&pasos, confirma](const QString& a) { pasos << QStringLiteral("confirmar ") + a; return confirma; };
        t.tituloProgreso = QStringLiteral("Copiando...");
        t.ejecutar = [&pasos, falla](const QString& a, const AvisoCopia& aviso) {
            pasos << QStringLiteral("ejecutar ") + a;
            // Reports 50 once through the progress callback, so the progress path is exercised
            // during the run.
            aviso(50);
            ResultadoCopia r;
            r.correcto = !falla;
            // A failed copy carries its message, which terminado records as "mal disco lleno".
            r.error = falla ? QStringLiteral("disco lleno") : QString();
            return r;
        };
        t.terminado = [&pasos](const QString&, const ResultadoCopia& r) {
            pasos << (r.correcto ? QStringLiteral("bien") : QStringLiteral("mal ") + r.error);
        };
        return t;
    }
};

TEST_F(Tareas, CadaPasoPuedeDetenerLaTareaYElResultadoSeDiceUnaVez) {
    QWidget ventana;
    struct Caso {
        const char* nombre;
        QString archivo;
        bool verifica, confirma, falla, corre;
        QStringList pasos;
    };
    // Each case stops the flow one step later than the one before; the expected list shows where
    // it stops, and only the last case reaches a successful end.
    const std::vector<Caso> casos = {
        {"el usuario no elige archivo", QString(), true, true, false, false, {"elegir"}},
        {"el archivo no sirve", "a", false, true, false, false, {"elegir", "verificar"}},
        {"la pregunta se responde No", "a", true, false, false, false, {"elegir", "verificar", "confirmar a.plv"}},
        {"la copia falla", "a", true, true, true, false,
         {"elegir", "verificar", "confirmar a.plv", "ejecutar a.plv", "mal disco lleno"}},
        {"todo va bien", "a", true, true, false, true, {"elegir", "verificar", "confirmar a.plv", "ejecutar a.plv", "bien"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QStringList pasos;
        // CorrerTarea returns true only for the run that succeeds; a failed copy still reaches
        // terminado, exactly once.
        EXPECT_EQ(CorrerTarea(Registrada(pasos, c.archivo, c.verifica, c.confirma, c.falla), &ventana), c.corre);
        EXPECT_EQ(pasos, c.pasos);
        // Whatever the outcome, the window must be enabled again afterwards.
        EXPECT_TRUE(ventana.isEnabled());
    }
}

class Propiedades : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        grilla = new Grilla;
        // The grid becomes the fixture's window, so it is shown, made active and deleted at
        // TearDown.
        Tomar(grilla);
        editor = new GrillaPropiedades(grilla);
        // Five properties in order: plain text, digits-only text, a list, a read-only row and a
        // check box, which fill grid rows 1 to 5 under the title row.
        editor->Fijar({{"EstNom", "Nombre", "CENTRO"},
                       {"EstTel", "Teléfono", "2222", TipoPropiedad::Texto, {}, FiltrarNumeros, 8},
                       {"EstNiv", "Nivel", "I", TipoPropiedad::Lista, {"I", "II", "III"}},
                       {"EstCod", "Código", "100201", TipoPropiedad::SoloLectura},
                       {"EstAct", "Activo", "1", TipoPropiedad::Casilla}});
        // Each committed change is recorded as "name=value"; an Escape or a refused value adds
        // nothing, as the expected lists show.
        editor->alCambiar = [this](const QString& n, const QString& v) { cambios << n + QLatin1Char('=') + v; };
    }
    void Enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    Grilla* grilla = nullptr;
    GrillaPropiedades* editor = nullptr;
    QStringList cambios;
};

TEST_F(Propiedades, CadaFilaSeEditaConSuEditorYSuFiltro) {
    // The title row plus the five property rows.
    ASSERT_EQ(grilla->Rows(), 6);
    EXPECT_EQ(grilla->TextMatrix(2, 0), QStringLiteral("Teléfono"));
    ASSERT_TRUE(editor->Editar("EstTel"));
    auto* caja = grilla->findChild<QLineEdit*>(QStringLiteral("TxtPro"));
    ASSERT_NE(caja, nullptr);
    caja->clear();
    QTest::keyClicks(caja, "7a1-2");  // the row's filter takes digits only
    EXPECT_EQ(caja->text(), QStringLiteral("712"));
    // Return commits the typed value and closes the editor.
    Enter(caja);
    EXPECT_FALSE(editor->Editando());
    EXPECT_EQ(editor->Valor("EstTel"), QStringLiteral("712"));
    EXPECT_EQ(grilla->TextMatrix(2, 1), QStringLiteral("712"));

    // Esc gives the old value back; a list row offers its items.
    ASSERT_TRUE(editor->Editar("EstNom"));
    caja = grilla->findChild<QLineEdit*>(QStringLiteral("TxtPro"));
    QTest::keyClicks(caja, "X");
    // Escape drops the typed "X" and closes without any change notice.
    QTest::keyClick(caja, Qt::Key_Escape);
    EXPECT_EQ(editor->Valor("EstNom"), QStringLiteral("CENTRO"));
    ASSERT_TRUE(editor->Editar("EstNiv"));
    auto* combo = grilla->findChild<QComboBox*>(QStringLiteral("CboPro"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    combo->setCurrentIndex(2);
    // Return on the combo commits its current item; index 2 is "III".
    Enter(combo);
    EXPECT_EQ(editor->Valor("EstNiv"), QStringLiteral("III"));
    EXPECT_EQ(cambios, (QStringList{"EstTel=712", "EstNiv=III"}));

    // A read-only row opens nothing; a check box turns over.
    EXPECT_FALSE(editor->Editar("EstCod"));
    // A double click on the value cell of the check-box row (row 5, column 1) turns "1" into "0".
    Q_EMIT grilla->cellDoubleClicked(5, 1);
    EXPECT_EQ(editor->Valor("EstAct"), QStringLiteral("0"));
}

TEST_F(Propiedades, LaValidacionRetieneElEditorYElFiltroOcultaFilas) {
    // The validator refuses only EstTel values shorter than three characters; every other row
    // passes.
    editor->validar = [](const QString& n, const QString& v) { return n != QLatin1String("EstTel") || v.size() >= 3; };
    ASSERT_TRUE(editor->Editar("EstTel"));
    auto* caja = grilla->findChild<QLineEdit*>(QStringLiteral("TxtPro"));
    caja->setText(QStringLiteral("12"));
    Enter(caja);
    EXPECT_TRUE(editor->Editando());  // refused: the editor stays open
    // The refused value leaves the stored one untouched.
    EXPECT_EQ(editor->Valor("EstTel"), QStringLiteral("2222"));
    caja->setText(QStringLiteral("123"));
    Enter(caja);
    EXPECT_FALSE(editor->Editando());
    EXPECT_EQ(editor->Valor("EstTel"), QStringLiteral("123"));

    // Rows whose name does not contain "ni" are hidden; case is ignored, since "Nivel" stays
    // visible.
    editor->Filtrar(QStringLiteral("ni"));
    EXPECT_FALSE(grilla->isRowHidden(3));  // "Nivel"
    EXPECT_TRUE(grilla->isRowHidden(1));   // "Nombre"
    EXPECT_TRUE(grilla->isRowHidden(2));
    // An empty filter shows every row again.
    editor->Filtrar(QString());
    for (int f = 1; f < grilla->Rows(); ++f) EXPECT_FALSE(grilla->isRowHidden(f)) << f;
}

} // namespace
} // namespace pluva::prueba
