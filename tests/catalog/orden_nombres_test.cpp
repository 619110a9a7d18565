// Names sort as a Spanish reader expects in the lists and pickers: an accented capital with
// its plain letter (ÁCIDO before AMOXICILINA, not after ZINC), Ñ after N and before O,
// small and capital letters alike. The official lists write many names that way.
#include <functional>

#include "catalog/lista_partes.h"
#include "catalog/lista_pacientes.h"
#include "catalog/lista_suministros.h"
#include "catalog/seleccion.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "support/base_prueba.h"
#include "support/catalogo_prueba.h"

namespace pluva::prueba {
namespace {

// In the order the lists must show them; inserted in another.
const QStringList kSuministros{"ÁCIDO FÓLICO", "AMOXICILINA", "ÉTER", "NUEZ", "ÑANDÚ", "OXITOCINA", "ZINC"};
const QStringList kApellidos{"ÁLVAREZ", "ARCE", "ÉGUEZ", "NUEZ", "ÑANDÚ", "OVANDO", "ZAPATA"};
const int kInsercion[] = {6, 0, 3, 5, 1, 4, 2};

class OrdenNombres : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        Conexion& db = Db();
        InsertarReferenciasPersonas(db);
        int id = 0;
        for (const int i : kInsercion) {
            ++id;
            InsertarSuministro(db, id, QStringLiteral("M%1").arg(id), kSuministros[i], QStringLiteral("TABLETA"),
                               QStringLiteral("5 MG"), 1, QStringLiteral("1"));
            InsertarPaciente(db, id, QStringLiteral("ANA"), kApellidos[i], QStringLiteral("PAZ"),
                             QStringLiteral("%1").arg(100 + id), QStringLiteral("1"), QStringLiteral("1990-05-01"));
            InsertarPersona(db, QStringLiteral("Psr"), id, QStringLiteral("LUIS"), kApellidos[i], QStringLiteral("VERA"),
                            QStringLiteral("%1").arg(200 + id), QStringLiteral("1"), 1);
        }
    }
};

TEST_F(OrdenNombres, LasListasOrdenanLosNombresConTildesYEnie) {
    Conexion& db = Db();
    const struct {
        const char* lista;
        std::function<FilasLista()> filas;
        int columna;
        QStringList esperado;
    } casos[] = {
        {"selector de suministros", [&] { return ListarSuministros(db, QStringLiteral("AlmEnt"), 0, {}, 0); }, 2,
         kSuministros},
        {"suministros seleccionados", [&] { return ListarSuministrosSeleccionados(db, 1, nullptr); }, 2, kSuministros},
        {"selector de pacientes", [&] { return ListarPacientes(db, QStringLiteral("UsoRrs"), {}); }, 2, [] {
             QStringList r;
             for (const QString& a : kApellidos) r << a + QStringLiteral(" PAZ");
             return r;
         }()},
        {"selector de prescriptores", [&] { return ListarPartes(db, TipoParte::Prescriptor, QStringLiteral("UsoRrs"), {}); },
         2, [] {
             QStringList r;
             for (const QString& a : kApellidos) r << a + QStringLiteral(" VERA");
             return r;
         }()},
    };
    for (const auto& c : casos) EXPECT_EQ(Columna(c.filas(), c.columna), c.esperado) << c.lista;
}

// Same letters: capitals, small letters and accents do not scatter the names; the stored
// bytes only settle what the letters leave equal, so the order never changes between runs.
TEST_F(OrdenNombres, MayusculasYMinusculasVanJuntas) {
    Conexion& db = Db();
    db.Ejecutar(QStringLiteral("DELETE FROM TblPacientes WHERE PacId > 0"));
    const char* apellidos[] = {"zapata", "Ñandú", "ÁLVAREZ", "alvarez", "Alvarez", "nuez"};
    int id = 0;
    for (const char* a : apellidos) {
        ++id;
        InsertarPaciente(db, id, QStringLiteral("ANA"), QString::fromUtf8(a), QStringLiteral("PAZ"),
                         QStringLiteral("%1").arg(id), QStringLiteral("1"), QStringLiteral("1990-05-01"));
    }
    EXPECT_EQ(Columna(ListarPacientes(db, QStringLiteral("UsoRrs"), {}), 2),
              (QStringList{"Alvarez PAZ", "alvarez PAZ", "ÁLVAREZ PAZ", "nuez PAZ", "Ñandú PAZ", "zapata PAZ"}));
}

// A first listing shows the first 50 names: an accented initial must not push a name out.
TEST_F(OrdenNombres, LaPrimeraListaDelCatalogoEmpiezaPorLosNombresConTilde) {
    Conexion& db = Db();
    for (int i = 0; i < 60; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        db.Ejecutar(QStringLiteral("INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES (?1, ?2, 'X', 'Y')"),
                    {QStringLiteral("B") + n, QStringLiteral("BETA ") + n});
    }
    db.Ejecutar(QStringLiteral("INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES "
                               "('A1', 'ÁCIDO FÓLICO', 'TABLETA', '5 MG'), ('A2', 'AMOXICILINA', 'CAPSULA', '500 MG')"));
    const std::vector<QStringList> primera = ListarCatalogoSuministros(db, 1, nullptr);
    ASSERT_EQ(primera.size(), 50u);
    EXPECT_EQ(primera[0][1], QStringLiteral("ÁCIDO FÓLICO"));
    EXPECT_EQ(primera[1][1], QStringLiteral("AMOXICILINA"));
    EXPECT_EQ(primera[49][1], QStringLiteral("BETA 47"));
}

// The search boxes: a name typed without its accents (as the keyboard filters leave it)
// finds the name the official list wrote with them.
TEST_F(OrdenNombres, LaBusquedaSinTildesEncuentraLosNombresConTilde) {
    BusquedaLista b;
    b.activa = true;
    b.columna = QStringLiteral("Suministro");
    b.texto1 = QStringLiteral("ACIDO");
    const FilasLista suministros = ListarSuministros(Db(), QStringLiteral("AlmEnt"), 0, b, 0);
    EXPECT_EQ(Columna(suministros, 2), QStringList{"ÁCIDO FÓLICO"});
    BusquedaLista p;
    p.activa = true;
    p.columna = QStringLiteral("Paciente");
    p.texto2 = QStringLiteral("EGUEZ");
    EXPECT_EQ(Columna(ListarPacientes(Db(), QStringLiteral("UsoRrs"), p), 2), QStringList{"ÉGUEZ PAZ"});
}

} // namespace
} // namespace pluva::prueba
