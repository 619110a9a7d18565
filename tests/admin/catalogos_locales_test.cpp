// Non-essential supplies registers and the local programmes register.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/FrmAdmRegIns.h"
#include "admin/FrmAdmRegMed.h"
#include "admin/FrmAdmRegPrg.h"
#include "admin/FrmAdmRegRea.h"
#include "admin/catalogos_locales.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "platform/grilla.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

class NoEsencialesPrueba : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        Db().Ejecutar(QStringLiteral("INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) "
                                     "VALUES ('M1', 'PARACETAMOL', 'TABLETA', '500 MG')"));
        CerrarConexion();
    }
    template <class Ventana>
    std::unique_ptr<Ventana> Abrir() {
        auto v = std::make_unique<Ventana>();
        v->show();
        return v;
    }
    void Escribir(FrmAdmRegNoe& v, const QString& a, const QString& b, const QString& c) {
        v.TxtNom->setText(a);
        v.TxtSegundo->setText(b);
        v.TxtTercero->setText(c);
    }
};

TEST_F(NoEsencialesPrueba, LasEntradasSeNumeranPorTipoYSeListan) {
    struct Caso {
        std::function<std::unique_ptr<FrmAdmRegNoe>()> abrir;
        const char* grilla;
        const char* segundo;
        const char* tabla;
        const char* codigo;
        const char* pregunta;
    };
    const std::vector<Caso> casos = {
        {[this] { return std::unique_ptr<FrmAdmRegNoe>(Abrir<FrmAdmRegMed>()); }, "VfxMed", "TxtFof", "TblMedicamentosNoe",
         "OM", "¿Desea guardar los registros del medicamento no esencial?"},
        {[this] { return std::unique_ptr<FrmAdmRegNoe>(Abrir<FrmAdmRegIns>()); }, "VfxIns", "TxtPre", "TblInsumosNoe", "OI",
         "¿Desea guardar los registros del insumo no esencial?"},
        {[this] { return std::unique_ptr<FrmAdmRegNoe>(Abrir<FrmAdmRegRea>()); }, "VfxRea", "TxtPre", "TblReactivosNoe",
         "OR", "¿Desea guardar los registros del reactivo no esencial?"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        auto v = c.abrir();
        ASSERT_NE(v->findChild<Grilla*>(QString::fromLatin1(c.grilla)), nullptr);
        ASSERT_EQ(v->findChild<QLineEdit*>(QString::fromLatin1(c.segundo)), v->TxtSegundo);
        EXPECT_FALSE(v->TxtNom->isEnabled());
        for (int i = 1; i <= 2; ++i) {
            QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
            EXPECT_EQ(v->Vfx->Rows(), i);  // the first entries, header included
            Escribir(*v, QStringLiteral(" NOMBRE %1 ").arg(i), QStringLiteral("CAJA"), QStringLiteral("UNIDAD"));
            dialogos->Si();
            QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
            EXPECT_TRUE(dialogos->Dijo(QString::fromUtf8(c.pregunta)));
            EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
        }
        Consulta q = Db().Consultar(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(c.tabla) + QStringLiteral(" ORDER BY 1"));
        for (int i = 1; i <= 2; ++i) {
            ASSERT_TRUE(q.Siguiente());
            EXPECT_EQ(q.Texto(0), QString::fromLatin1(c.codigo) + QString::number(i));
            EXPECT_EQ(q.Texto(1), QStringLiteral("NOMBRE %1").arg(i));  // trimmed
        }
        EXPECT_FALSE(q.Siguiente());
        // Saved: the grid shows the entry among its similar ones; "&Cancelar" closes.
        EXPECT_EQ(v->Vfx->TextMatrix(1, 0).left(2), QString::fromLatin1(c.codigo));
        EXPECT_TRUE(v->Cerrable());
        dialogos->Limpiar();
    }
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelId > 0")).toInt(), 0);
}

TEST_F(NoEsencialesPrueba, RepetidosYCamposRechazados) {
    Db().Ejecutar(QStringLiteral("INSERT INTO TblMedicamentosNoe VALUES ('OM1', 'IBUPROFENO', 'JARABE', '100 MG')"));
    CerrarConexion();
    auto v = Abrir<FrmAdmRegMed>();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    struct Caso {
        const char* nom;
        const char* fof;
        const char* con;
        const char* mensaje;
    };
    const std::vector<Caso> casos = {
        {"  ", "JARABE", "1", "Registrar el nombre genérico."},
        {"IBUPROFENO-", "JARABE", "1", "No puede registrar signos al comienzo o al final del texto.\n\n>>|IBUPROFENO-|<<"},
        {"IBUPROFENO", "", "1", "Registrar la forma farmacéutica."},
        {"IBUPROFENO", "/JARABE", "1", "No puede registrar signos al comienzo o al final del texto.\n\n>>|/JARABE|<<"},
        {"IBUPROFENO", "JARABE", "", "Registrar la concentración."},
        {"IBUPROFENO", "JARABE", "100 MG", "Este medicamento ya se encuentra registrado."},
        {"PARACETAMOL", "TABLETA", "500 MG",
         "Este medicamento ya se encuentra registrado en el menú: Selección > Medicamentos > Medicamentos Esenciales."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        Escribir(*v, QString::fromLatin1(c.nom), QString::fromLatin1(c.fof), QString::fromLatin1(c.con));
        dialogos->Limpiar();
        v->CmdAceptar_Click();
        EXPECT_EQ(dialogos->Textos(), QStringList{QString::fromUtf8(c.mensaje)});
    }
    // Another concentration is another entry; a concentration ending in "/" passes.
    Escribir(*v, QStringLiteral("IBUPROFENO"), QStringLiteral("JARABE"), QStringLiteral("200 MG/"));
    dialogos->No();
    v->CmdAceptar_Click();
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblMedicamentosNoe")).toInt(), 1);
}

TEST_F(NoEsencialesPrueba, LaListaSigueLoTecleadoYUnPorcentajeNoEsComodin) {
    Conexion& db = Db();
    for (const char* n : {"AMOXICILINA", "AMOXI%LINA", "ZINC"})
        db.Ejecutar(QStringLiteral("INSERT INTO TblMedicamentosNoe (MedCod, MedNom, MedFof, MedCon) VALUES ('X', ?1, 'F', 'C')"),
                    {QString::fromLatin1(n)});
    CerrarConexion();
    auto v = Abrir<FrmAdmRegMed>();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    EXPECT_EQ(v->Vfx->Rows(), 4);
    v->TxtNom->setFocus();
    QTest::keyClicks(v->TxtNom, QStringLiteral("amox"));
    EXPECT_EQ(v->TxtNom->text(), QStringLiteral("AMOX"));
    EXPECT_EQ(v->Vfx->Rows(), 3);
    QTest::keyClicks(v->TxtNom, QStringLiteral("i%"));  // "AMOXI%" as typed, not as a pattern
    EXPECT_EQ(v->Vfx->Rows(), 2);
    EXPECT_EQ(v->Vfx->TextMatrix(1, 1), QStringLiteral("AMOXI%LINA"));
}

class ProgramasPrueba : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        // Official programmes, one of them holding id 2.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES "
                                     "(2, 'SALUD ORAL', 'SO', 2, 1), (3, 'MALARIA', 'MAL', 3, 0)"));
        CerrarConexion();
        ventana = std::make_unique<FrmAdmRegPrg>();
        ventana->show();
    }
    void TearDown() override {
        ventana.reset();
        BasePrueba::TearDown();
    }
    void Guardar(const QString& nombre, const QString& siglas) {
        ventana->CmdNuevo_Click();
        ventana->TxtNom->setText(nombre);
        ventana->TxtSgs->setText(siglas);
        dialogos->Si();
        ventana->CmdAceptar_Click();
    }
    std::unique_ptr<FrmAdmRegPrg> ventana;
};

TEST_F(ProgramasPrueba, LosProgramasLocalesNoRepitenIdsOficiales) {
    Guardar(QStringLiteral(" ZOONOSIS "), QStringLiteral("ZOO"));
    Guardar(QStringLiteral("ADULTO MAYOR"), QStringLiteral("AM"));
    Guardar(QStringLiteral("CHAGAS"), QStringLiteral("CH"));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
    Consulta q = Db().Consultar(QStringLiteral("SELECT PrgId, PrgNom, PrgTip, PrgAct FROM TblProgramas WHERE PrgTip = 1 ORDER BY PrgId"));
    const std::vector<std::pair<int, QString>> esperados = {{1, QStringLiteral("ZOONOSIS")},
                                                            {4, QStringLiteral("ADULTO MAYOR")},
                                                            {5, QStringLiteral("CHAGAS")}};
    for (const auto& [id, nombre] : esperados) {
        ASSERT_TRUE(q.Siguiente());
        EXPECT_EQ(q.Entero(0), id);
        EXPECT_EQ(q.Texto(1), nombre);
        EXPECT_EQ(q.Entero(3), 1);
    }
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT PrgId) FROM TblProgramas")).toInt(), 0);
    // The grid lists the local programmes by acronym, ticked as active.
    ASSERT_EQ(ventana->VfxPrg->Rows(), 4);
    EXPECT_EQ(ventana->VfxPrg->TextMatrix(1, 2), QStringLiteral("AM"));
    EXPECT_TRUE(CasillaMarcadaEn(*ventana->VfxPrg, 1, 3));
}

TEST_F(ProgramasPrueba, RepetidosYLimiteSeRechazanEnOrden) {
    Db().Ejecutar(QStringLiteral("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (1, 'LOCAL', 'LO', 1, 0)"));
    CerrarConexion();
    struct Caso {
        const char* nombre;
        const char* siglas;
        const char* mensaje;
    };
    const std::vector<Caso> casos = {
        {" ", "X", "Registrar el nombre del programa de salud."},
        {"NUEVO", "  ", "Registrar las sglas del programa de salud."},
        {"LOCAL", "LO", "Este programa ya se encuentra registrado."},  // inactive, still taken
        {"SALUD ORAL", "LO", "Estas siglas ya se encuentran registradas."},
        {"SALUD ORAL", "NN", "Este programa ya se encuentra registrado en el menú: Selección > Programas de Salud."},
        {"NUEVO", "MAL", "Estas siglas ya se encuentran registradas en el menú: Selección > Programas de Salud."},
    };
    ventana->CmdNuevo_Click();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        ventana->TxtNom->setText(QString::fromLatin1(c.nombre));
        ventana->TxtSgs->setText(QString::fromLatin1(c.siglas));
        dialogos->Limpiar();
        ventana->CmdAceptar_Click();
        EXPECT_EQ(dialogos->Textos(), QStringList{QString::fromUtf8(c.mensaje)});
    }
    // 24 local programmes still allow a 25th; 25 do not.
    Conexion& db = Db();
    for (int i = 0; i < 23; ++i)
        db.Ejecutar(QStringLiteral("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?1, ?2, ?3, 1, 1)"),
                    {10 + i, QStringLiteral("P%1").arg(i), QStringLiteral("S%1").arg(i)});
    CerrarConexion();
    Guardar(QStringLiteral("VEINTICINCO"), QStringLiteral("V25"));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
    dialogos->Limpiar();
    ventana->CmdNuevo_Click();
    ventana->TxtNom->setText(QStringLiteral("OTRO"));
    ventana->TxtSgs->setText(QStringLiteral("OT"));
    ventana->CmdAceptar_Click();
    EXPECT_EQ(dialogos->Textos(),
              QStringList{QStringLiteral("El Sistema PLUVA no permitirá registrar o seleccionar más de 25 programas de Salud.")});
    EXPECT_EQ(ContarProgramasLocales(Db()), 25);
}

} // namespace
} // namespace pluva::prueba
