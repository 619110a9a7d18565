// The login's data module: the account looked up by name (bound, active only when asked,
// lowest id first), the password hash written to one row, the first period made once as the
// open one, and the first period of an earlier version completed.
#include <gtest/gtest.h>

#include "core/basedatos.h"
#include "core/claves.h"
#include "shell/datos_ingreso.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

class DatosIngreso : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        UsarCostoMinimoClaves(true);
    }
    void Usuario(int id, const QString& nombre, const QString& clave, int activo) {
        Db().Insertar(QStringLiteral("TblUsuarios"),
                      {{QStringLiteral("UsuId"), id},        {QStringLiteral("UsuNom"), nombre},
                       {QStringLiteral("UsuPsw"), clave},    {QStringLiteral("UsuBus"), id % 2},
                       {QStringLiteral("UsuRel"), 1},        {QStringLiteral("UsuDsr"), id + 10},
                       {QStringLiteral("UsuVto"), 2},        {QStringLiteral("UsuDis"), 3},
                       {QStringLiteral("UsuSdo"), 4},        {QStringLiteral("UsuCos"), 5},
                       {QStringLiteral("UsuVe1"), QStringLiteral("AlmEnt")},
                       {QStringLiteral("UsuVe2"), QStringLiteral("")},
                       {QStringLiteral("UsuVe6"), QStringLiteral("UsoRrs")},
                       {QStringLiteral("DsrId"), 0},         {QStringLiteral("UsuAct"), activo}});
    }
    // Every period row as "GesId:GesNro:GesDir:GesAct:counters", the counters as their sum
    // when all seventeen are set ("" when any is empty), rows joined by ",".
    QString Gestiones() {
        return Db().Escalar(QStringLiteral(
                   "SELECT IFNULL(group_concat(f, ','), '') FROM (SELECT GesId || ':' || GesNro || ':' || IFNULL(GesDir, '') "
                   "|| ':' || IFNULL(GesAct, '') || ':' || IFNULL(GesMee + GesMen + GesIne + GesInn + GesRee + GesRen + "
                   "GesPre + GesDia + GesRes + GesRep + GesRev + GesEnt + GesPos + GesNeg + GesDis + GesPac + GesAte, '') "
                   "AS f FROM TblGestion ORDER BY GesId)"))
            .toString();
    }
};

TEST_F(DatosIngreso, UsuariosYGestionRegistrados) {
    EXPECT_FALSE(HayUsuariosRegistrados(Db()));
    EXPECT_FALSE(HayGestion(Db()));
    Usuario(0, QStringLiteral("PROGRAMA"), QStringLiteral("X"), 1);  // row 0 is not a user
    EXPECT_FALSE(HayUsuariosRegistrados(Db()));
    Usuario(3, QStringLiteral("ANA"), QStringLiteral("X"), 0);       // an inactive user counts
    EXPECT_TRUE(HayUsuariosRegistrados(Db()));
}

TEST_F(DatosIngreso, LaCuentaSeBuscaPorSuNombre) {
    Usuario(4, QStringLiteral("ANA"), QStringLiteral("CLAVE4"), 1);
    Usuario(2, QStringLiteral("ANA"), QStringLiteral("CLAVE2"), 0);
    Usuario(5, QStringLiteral("O'HARA"), QStringLiteral("CLAVE5"), 1);
    struct Caso {
        QString nombre;
        bool soloActivos;
        int id;  // 0: no account
    };
    const Caso casos[] = {
        {QStringLiteral("ANA"), false, 2},                // a repeated name: the lowest id
        {QStringLiteral("ANA"), true, 4},                 // only the active one
        {QStringLiteral("O'HARA"), true, 5},              // the name is bound, not pasted
        {QStringLiteral("LUIS"), false, 0},
        {QStringLiteral("ana"), false, 0},                // names are stored in capitals
        {QStringLiteral("X' OR '1'='1"), false, 0},
        {QStringLiteral(""), false, 0},
    };
    for (const Caso& c : casos) {
        const auto cuenta = BuscarCuentaIngreso(Db(), c.nombre, c.soloActivos);
        EXPECT_EQ(cuenta ? cuenta->id : 0, c.id) << c.nombre.toStdString() << " " << c.soloActivos;
    }
    const auto ana = BuscarCuentaIngreso(Db(), QStringLiteral("ANA"), true);
    ASSERT_TRUE(ana);
    EXPECT_EQ(ana->clave, QStringLiteral("CLAVE4"));
    EXPECT_EQ((std::array<int, 7>{ana->busqueda, ana->relacionados, ana->dispensador, ana->vencimiento,
                                  ana->disponibilidad, ana->saldoFuente, ana->costo}),
              (std::array<int, 7>{0, 1, 14, 2, 3, 4, 5}));
    EXPECT_EQ(ana->accesos, (std::array<QString, 6>{QStringLiteral("AlmEnt"), QString(), QString(), QString(),
                                                    QString(), QStringLiteral("UsoRrs")}));
}

TEST_F(DatosIngreso, LaClaveCifradaReemplazaSoloLaDelUsuario) {
    Usuario(1, QStringLiteral("ANA"), QStringLiteral("CLAVE1"), 1);
    Usuario(2, QStringLiteral("LUIS"), QStringLiteral("CLAVE2"), 1);
    GuardarClaveCifrada(Db(), 1, QStringLiteral("CLAVE1"));
    const QString guardada = Db().Escalar(QStringLiteral("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 1")).toString();
    EXPECT_TRUE(EsClaveCifrada(guardada));
    EXPECT_TRUE(VerificarClave(QStringLiteral("CLAVE1"), guardada));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 2")).toString(),
              QStringLiteral("CLAVE2"));
}

TEST_F(DatosIngreso, LaPrimeraGestionSeCreaUnaSolaVez) {
    EXPECT_TRUE(CrearGestionInicial(Db(), 2026, QDate(2026, 12, 14)));
    EXPECT_TRUE(HayGestion(Db()));
    EXPECT_FALSE(CrearGestionInicial(Db(), 2027, QDate(2027, 1, 2)));  // another copy made it first
    Consulta q = Db().Consultar(QStringLiteral("SELECT GesId, GesNro, GesDir, GesFch FROM TblGestion"));
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Entero(0), 1);
    EXPECT_EQ(q.Entero(1), 2026);
    EXPECT_EQ(q.Texto(2), QStringLiteral("0"));
    EXPECT_EQ(q.Texto(3), QStringLiteral("2026-12-14"));
    EXPECT_FALSE(q.Siguiente());
    // It is the open period, as the opening of the next year looks for it.
    EXPECT_EQ(Gestiones(), QStringLiteral("1:2026:0:1:0"));
}

// A first period written by an earlier version (no GesAct, no counters) becomes the open
// one; any other state of the table is left alone.
TEST_F(DatosIngreso, LaPrimeraGestionDeUnaVersionAnteriorPasaASerLaAbierta) {
    struct Caso {
        const char* nombre;
        const char* filas;  // inserted into TblGestion (GesId, GesNro, GesDir, GesAct)
        bool completa;
        const char* despues;  // Gestiones()
    };
    const Caso casos[] = {
        {"la fila de la versión anterior", "(1, 2026, '0', NULL)", true, "1:2026:0:1:0"},
        {"sin dirección", "(1, 2026, NULL, NULL)", true, "1:2026:0:1:0"},
        {"ya abierta", "(1, 2026, '0', 1)", false, "1:2026:0:1:"},
        {"otra fila abierta", "(1, 2025, '0', 1), (2, 2026, '0', NULL)", false, "1:2025:0:1:,2:2026:0::"},
        {"la más nueva cerrada", "(1, 2025, '\\bdPluva_2025.mdb', 0), (2, 2026, '0', 0)", false,
         "1:2025:\\bdPluva_2025.mdb:0:,2:2026:0:0:"},
        {"la más nueva archivada", "(1, 2026, '\\bdPluva_2026.mdb', NULL)", false, "1:2026:\\bdPluva_2026.mdb::"},
        {"tras una cerrada", "(1, 2025, '\\bdPluva_2025.mdb', 0), (2, 2026, '0', NULL)", true,
         "1:2025:\\bdPluva_2025.mdb:0:,2:2026:0:1:0"},
        {"sin filas", "", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Db().Ejecutar(QStringLiteral("DELETE FROM TblGestion"));
        if (*c.filas)
            Db().Ejecutar(QStringLiteral("INSERT INTO TblGestion (GesId, GesNro, GesDir, GesAct) VALUES ") +
                          QString::fromLatin1(c.filas));
        EXPECT_EQ(CompletarGestionAbierta(Db()), c.completa);
        EXPECT_EQ(Gestiones(), QString::fromLatin1(c.despues));
        EXPECT_FALSE(CompletarGestionAbierta(Db()));  // once is enough
    }
}

} // namespace
