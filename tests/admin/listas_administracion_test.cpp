// The administration lists: which rows each list shows, the 50-row first load (50 of each
// kind for the three together), prefix searches with their values bound (' % _ are plain
// text, "1" finds 1 and 10 to 19), the audit log with a missing user, and the window under
// its four keys (the "No Esenciales" menu, printing the rows the grid shows).
#include <QComboBox>
#include <QLineEdit>

#include "admin/FrmAdmRep.h"
#include "admin/listas_administracion.h"
#include "admin/registro.h"
#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "support/menus_prueba.h"
#include "support/reportes_prueba.h"

namespace pluva::prueba {
namespace {

// Fixture over the administration lists; queries are run directly through Columna or through the
// FrmAdmRep window.
class ListasAdm : public ReportesPrueba {
protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasAdministracion();
    }
    void TearDown() override {
        // Removes the menu hook a test set, so it does not reach the next test.
        FijarMenusEmergentes(nullptr);
        ReportesPrueba::TearDown();
    }
    void Noe(const char* tabla, const char* p, const QString& cod, const QString& nom) {
        // Adds one non-essential item to tabla, whose columns begin with prefix p; code and name
        // are bound, and Fof and Con are fixed to 'F' and 'C'.
        Db().Ejecutar(QStringLiteral("INSERT INTO %1 (%2Cod, %2Nom, %2Fof, %2Con) VALUES (?, ?, 'F', 'C')")
                          .arg(QLatin1String(tabla), QLatin1String(p)),
                      {cod, nom});
    }
    // Runs the query ConsultaListaAdministracion builds for list l and search b (nullptr for the
    // first load) and returns column columna of every row in query order.
    QStringList Columna(ListaAdministracion l, const BusquedaLista* b, int columna = 0) {
        const Sentencia s = ConsultaListaAdministracion(l, b);
        QStringList r;
        Consulta q = Db().Consultar(s.sql, s.parametros);
        while (q.Siguiente()) r << q.Texto(columna);
        return r;
    }
    // An active search on one column; the tests put the typed text in texto or in texto1 to
    // texto3, depending on the column.
    static BusquedaLista Busca(const QString& columna, const QString& texto, const QString& t1 = {}, const QString& t2 = {},
                               const QString& t3 = {}) {
        BusquedaLista b;
        b.activa = true;
        b.columna = columna;
        b.texto = texto;
        b.texto1 = t1;
        b.texto2 = t2;
        b.texto3 = t3;
        return b;
    }
};

TEST_F(ListasAdm, ProgramasLocalesSinElCeroNiLosOficiales) {
    Programa(2);
    Programa(11, 0);
    Programa(1);
    // Program 1, changed to PrgTip 2, and a program with id 0 are both left out. 11 and 2 remain.
    Db().Ejecutar(QStringLiteral("UPDATE TblProgramas SET PrgTip = 2 WHERE PrgId = 1"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (0, 'N', 'N', 1, 1)"));
    EXPECT_EQ(Columna(ListaAdministracion::Programas, nullptr), (QStringList{"11", "2"}));  // by acronym P11, P2
    // A prefix search: "1" finds 11 but not 2.
    const BusquedaLista b = Busca(QStringLiteral("Código"), QStringLiteral("1"));
    EXPECT_EQ(Columna(ListaAdministracion::Programas, &b), (QStringList{"11"}));
}

TEST_F(ListasAdm, LaPrimeraCargaLeeCincuentaYLaBusquedaTodo) {
    for (int i = 0; i < 60; ++i) {
        // Names are zero-padded so text order follows number order and "MED 00" comes first.
        Noe("TblMedicamentosNoe", "Med", QStringLiteral("M%1").arg(i), QStringLiteral("MED %1").arg(i, 2, 10, QLatin1Char('0')));
        Noe("TblInsumosNoe", "Ins", QStringLiteral("I%1").arg(i), QStringLiteral("INS %1").arg(i, 2, 10, QLatin1Char('0')));
    }
    Noe("TblReactivosNoe", "Rea", QStringLiteral("R1"), QStringLiteral("REA"));
    EXPECT_EQ(Columna(ListaAdministracion::Medicamentos, nullptr).size(), 50);
    EXPECT_EQ(Columna(ListaAdministracion::Medicamentos, nullptr, 1).first(), "MED 00");
    const QStringList todos = Columna(ListaAdministracion::Suministros, nullptr, 1);
    // The first load reads 50 of each kind, 101 in all; a search reads every row, 60 + 60 + 1 =
    // 121.
    EXPECT_EQ(todos.size(), 101);                // 50 + 50 + 1
    EXPECT_EQ(todos.first(), "INS 00");          // the three together by name
    EXPECT_EQ(todos.last(), "REA");
    const BusquedaLista b = Busca(QStringLiteral("Suministro"), QString());
    EXPECT_EQ(Columna(ListaAdministracion::Suministros, &b).size(), 121);
    const BusquedaLista m = Busca(QStringLiteral("Medicamento"), QString(), QStringLiteral("MED 5"));
    // The prefix "MED 5" matches MED 50 to MED 59, ten rows.
    EXPECT_EQ(Columna(ListaAdministracion::Medicamentos, &m).size(), 10);
}

TEST_F(ListasAdm, LasBusquedasLiganLoEscrito) {
    Noe("TblMedicamentosNoe", "Med", QStringLiteral("A1"), QStringLiteral("O'NEIL"));
    Noe("TblMedicamentosNoe", "Med", QStringLiteral("A2"), QStringLiteral("50% GLUCOSA"));
    Noe("TblMedicamentosNoe", "Med", QStringLiteral("A3"), QStringLiteral("500 GLUCOSA"));
    Noe("TblMedicamentosNoe", "Med", QStringLiteral("A4"), QStringLiteral("5_X"));
    struct Caso {
        const char* texto;
        QStringList codigos;
    };
    // ' % and _ are plain text: "50%" finds A2 but not "500 GLUCOSA", and "5_" finds only A4. An
    // empty text finds all four.
    const Caso casos[] = {{"O'", {"A1"}}, {"50%", {"A2"}}, {"5_", {"A4"}}, {"500", {"A3"}}, {"", {"A4", "A2", "A3", "A1"}}};
    for (const Caso& c : casos) {
        const BusquedaLista b = Busca(QStringLiteral("Medicamento"), QString(), QString::fromUtf8(c.texto));
        QStringList r = Columna(ListaAdministracion::Medicamentos, &b);
        r.sort();
        QStringList esperado = c.codigos;
        esperado.sort();
        EXPECT_EQ(r, esperado) << c.texto;
    }
}

TEST_F(ListasAdm, GestionesCerradasYRegistroDeModificaciones) {
    // Periods 3 to 12 are years 2017 to 2026, all closed.
    for (int id = 3; id <= 12; ++id) InsertarGestion(Db(), id, 2014 + id, 0);
    // Period 1 is closed, 2 open (the fixture's), 3…12 closed.
    EXPECT_EQ(Columna(ListaAdministracion::Gestiones, nullptr), (QStringList{"1", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    const BusquedaLista n = Busca(QStringLiteral("Nº"), QStringLiteral("1"));
    // The prefix "1" on the number finds 1 and 10 to 12.
    EXPECT_EQ(Columna(ListaAdministracion::Gestiones, &n), (QStringList{"1", "10", "11", "12"}));

    Responsable(QStringLiteral("CLAVE"));   // user 3, dispenser 4 "ANA PEREZ ROJAS"
    // Adds one change record with ModNro id times 10, dated fecha, for user usuId.
    auto mod = [&](int id, int usuId, const QDate& fecha) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblModificaciones (ModId, ModNom, ModTip, ModNro, ModFch, UsuId) "
                                     "VALUES (?, 'Paciente', 'Modificación', ?, ?, ?)"),
                      {id, id * 10, fecha, usuId});
    };
    mod(1, 3, QDate(2026, 1, 1));
    mod(2, 3, QDate(2026, 2, 10));
    mod(3, 99, QDate(2026, 3, 21));   // its user is gone: listed, user empty
    // Newest first by date: 3, 2, 1.
    EXPECT_EQ(Columna(ListaAdministracion::Modificaciones, nullptr), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(Columna(ListaAdministracion::Modificaciones, nullptr, 5), (QStringList{"", "ANA PEREZ ROJAS", "ANA PEREZ ROJAS"}));
    // "1" on the day finds day 1 and day 10, not day 21.
    const BusquedaLista dia = Busca(QStringLiteral("Fecha"), QString(), QStringLiteral("1"));
    EXPECT_EQ(Columna(ListaAdministracion::Modificaciones, &dia), (QStringList{"2", "1"}));
    // Name prefixes "AN" and "PE" match the user of changes 1 and 2. Change 3's missing user
    // matches nothing.
    const BusquedaLista usuario = Busca(QStringLiteral("Usuario"), QString(), QStringLiteral("AN"), QStringLiteral("PE"));
    EXPECT_EQ(Columna(ListaAdministracion::Modificaciones, &usuario), (QStringList{"2", "1"}));
}

TEST_F(ListasAdm, LaVentanaEligeLaClaseEnElMenuEImprimeLoQueMuestra) {
    Noe("TblInsumosNoe", "Ins", QStringLiteral("I1"), QStringLiteral("GASA"));
    Noe("TblInsumosNoe", "Ins", QStringLiteral("I2"), QStringLiteral("ALGODON"));
    Noe("TblReactivosNoe", "Rea", QStringLiteral("R1"), QStringLiteral("REACTIVO"));
    QString eleccion;
    // The hook answers the "MnuNoe" menu only once eleccion is set, so the first press has no
    // choice.
    FijarMenusEmergentes([&](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&) {
        if (menu == QLatin1String("MnuNoe") && !eleccion.isEmpty()) AccionMenu = eleccion;
    });
    auto& v = Abrir<FrmAdmRep>(QStringLiteral("AdmRepSum"));
    Pulsar("CmdNuevo");   // the menu dismissed: nothing listed
    EXPECT_FALSE(v.ListaActual().has_value());
    EXPECT_FALSE(Control("CmdImprimir")->isEnabled());
    eleccion = QStringLiteral("Insumos");
    Pulsar("CmdNuevo");
    EXPECT_EQ(v.windowTitle(), "Administración > Reportes > Lista de Insumos NO Esenciales");
    Grilla& g = Vfx("VfxRep");
    // Only the two Insumos rows appear after the header, by name; the Reactivo is not listed.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 1), "ALGODON");
    EXPECT_EQ(Control<QComboBox>("CboCol")->currentText(), "Insumo");
    Pulsar("CmdImprimir");
    const auto libro = UltimoLibro();
    ASSERT_TRUE(libro);
    // The printed book has its headings on row 9 and the grid's rows from row 10 on, in the same
    // order.
    EXPECT_EQ(libro->Texto(9, 4), "Unidad de Manejo");
    EXPECT_EQ(libro->Texto(10, 2), "ALGODON");
    EXPECT_EQ(libro->Texto(11, 2), "GASA");
}

TEST_F(ListasAdm, LaListaDeGestionesExplicaSusColumnas) {
    NombreFuente1 = QStringLiteral("SUS");
    auto& v = Abrir<FrmAdmRep>(QStringLiteral("AdmRepGes"));
    Pulsar("CmdNuevo");
    Grilla& g = Vfx("VfxRep");
    ASSERT_EQ(g.Rows(), 2);
    // Column 10's header tooltip names the first source, "SUS"; on a data row it is "2025".
    Q_EMIT g.cellEntered(0, 10);
    EXPECT_EQ(g.toolTip(), "Recetario/Recibo SUS registrados en la gestión.");
    Q_EMIT g.cellEntered(1, 10);
    EXPECT_EQ(g.toolTip(), "2025");
    (void)v;
}

} // namespace
} // namespace pluva::prueba
