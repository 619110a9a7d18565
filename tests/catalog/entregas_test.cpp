// What each picker hands back, by window key, to a calling window.
#include <gtest/gtest.h>

#include "catalog/entregas.h"
#include "support/llamador_prueba.h"

namespace pluva::prueba {
namespace {

// A supply row. The expected hand-backs keep fields 0 and 1 apart, either join fields 2 to 4 with
// ", " or give them separately, and either carry the last field "1.50" or drop it.
const QStringList kSuministro{"7", "M1", "AMOXICILINA", "CAPSULA", "500 MG", "1.50"};

// Each window gets its own layout. For AdmHerCon the mode takes the window's place in the second
// field, and "Externa" gets nothing.
TEST(Entregas, SuministroSegunLaVentana) {
    const struct {
        const char* ventana;
        const char* modo;
        QString esperado;  // "" = nothing handed back
    } casos[] = {
        {"AlmEnt", "", "Suministro|AlmEnt|7|M1|AMOXICILINA, CAPSULA, 500 MG||||1.50"},
        {"DisDesRrv", "", "Suministro|DisDesRrv|7|M1|AMOXICILINA, CAPSULA, 500 MG||||1.50"},
        {"AlmIni", "", "Suministro|AlmIni|7|M1|AMOXICILINA, CAPSULA, 500 MG||||"},
        {"BexRepKar", "", "Suministro|BexRepKar|7|M1||AMOXICILINA|CAPSULA|500 MG|1.50"},
        {"AdmHerCon", "Original", "Suministro|Original|7|M1|AMOXICILINA, CAPSULA, 500 MG||||1.50"},
        {"AdmHerCon", "Nuevo", "Suministro|Nuevo|7|M1|AMOXICILINA, CAPSULA, 500 MG||||"},
        {"AdmHerCon", "Externa", ""},
        {"AdmModSum", "", "Suministro|AdmModSum|7||||||"},
        {"SelSum", "", ""},
    };
    // A fresh LlamadorPrueba for each case, so `recibidos` holds only that case's hand-back.
    for (const auto& c : casos) {
        LlamadorPrueba l;
        const bool entregado =
            EntregarSuministro(&l, QString::fromLatin1(c.ventana), QString::fromLatin1(c.modo), kSuministro);
        // The return value is true exactly when something was handed back.
        EXPECT_EQ(entregado, !c.esperado.isEmpty()) << c.ventana << c.modo;
        EXPECT_EQ(l.recibidos, c.esperado.isEmpty() ? QStringList() : QStringList{c.esperado}) << c.ventana << c.modo;
    }
}

// Services and diagnoses both come back as "Prestacion" to the service windows, which differ only
// in whether the last field carries the cost. AdmModDia gets a "Diagnostico" with just the id.
TEST(Entregas, ServiciosYDiagnosticos) {
    const QStringList servicio{"3", "L1", "HEMOGRAMA", "12.50", "LABORATORIO", "GENERAL"};
    const QStringList diagnostico{"9", "A09", "DIARREA", "S -", "15", "1", "3", "0"};
    const struct {
        bool esServicio;
        const char* ventana;
        QString esperado;
    } casos[] = {
        {true, "UsoRrs", "Prestacion|UsoRrs|3|L1|HEMOGRAMA|"},
        {true, "AdmModRre", "Prestacion|AdmModRre|3|L1|HEMOGRAMA|"},
        {true, "UsoPreLab", "Prestacion|UsoPreLab|3|L1|HEMOGRAMA|12.50"},
        {true, "AdmModPreTra", "Prestacion|AdmModPreTra|3|L1|HEMOGRAMA|12.50"},
        {true, "AlmEnt", ""},
        {false, "UsoRrv", "Prestacion|UsoRrv|9|A09|DIARREA|"},
        {false, "UsoPreSer", "Prestacion|UsoPreSer|9|A09|DIARREA|15"},
        {false, "UsoPrePro", "Prestacion|UsoPrePro|9|A09|DIARREA|15"},  // every caller gets its choice
        {false, "AdmModPreLab", "Prestacion|AdmModPreLab|9|A09|DIARREA|15"},
        {false, "UsoPreTra", "Prestacion|UsoPreTra|9|A09|DIARREA|15"},
        {false, "AdmModDia", "Diagnostico|AdmModDia|9|||"},
        {false, "UsoRrs", ""},
    };
    for (const auto& c : casos) {
        LlamadorPrueba l;
        const QString v = QString::fromLatin1(c.ventana);
        // Each case runs either the service call or the diagnosis call, depending on esServicio.
        const bool entregado = c.esServicio ? EntregarPrestacion(&l, v, servicio) : EntregarDiagnostico(&l, v, diagnostico);
        EXPECT_EQ(entregado, !c.esperado.isEmpty()) << c.ventana;
        EXPECT_EQ(l.recibidos, c.esperado.isEmpty() ? QStringList() : QStringList{c.esperado}) << c.ventana;
    }
}

// The text handed back is built per window: names alone, names joined with the document and
// further fields by ", ", or nothing but the id for the AdmMod windows.
TEST(Entregas, PartesConElTextoQueCadaVentanaToma) {
    const QStringList persona{"4", "ANA", "ROJAS PAZ", "123 LP", "MEDICO", "0", "1"};
    const QStringList entidad{"5", "HOSPITAL", "AV. 1", "222", "h@x", "1", "1", "2"};
    const struct {
        TipoParte tipo;
        const char* ventana;
        QString esperado;
    } casos[] = {
        {TipoParte::Prescriptor, "UsoRrs", "Prescriptor|UsoRrs|4|ANA ROJAS PAZ|0"},
        {TipoParte::Prescriptor, "AdmModPsr", "Prescriptor|AdmModPsr|4||0"},
        {TipoParte::Prescriptor, "AlmEnt", ""},
        {TipoParte::Dispensador, "AdmModRre", "Dispensador|AdmModRre|4|ANA ROJAS PAZ|0"},
        {TipoParte::Dispensador, "AdmHerSal", "Dispensador|AdmHerSal|4|ANA ROJAS PAZ, 123 LP, MEDICO|0"},
        {TipoParte::Dispensador, "AdmModDsr", "Dispensador|AdmModDsr|4||0"},
        {TipoParte::Representante, "AlmEnt", "Representante|AlmEnt|4|ANA ROJAS PAZ, 123 LP|0"},
        {TipoParte::Representante, "DisDesFra", "Representante|DisDesFra|4|ANA ROJAS PAZ, 123 LP|0"},
        {TipoParte::Representante, "UsoPreLab", "Representante|UsoPreLab|4|ANA ROJAS PAZ|0"},
        {TipoParte::Representante, "AdmModPreTra", "Representante|AdmModPreTra|4|ANA ROJAS PAZ|0"},
        {TipoParte::Representante, "AdmModRep", "Representante|AdmModRep|4||0"},
        {TipoParte::Receptor, "DisDesNeg", "Receptor|DisDesNeg|5|HOSPITAL|1"},
        {TipoParte::Receptor, "AdmModRec", "Receptor|AdmModRec|5||0"},
        {TipoParte::Proveedor, "AlmPos", "Proveedor|AlmPos|5|HOSPITAL|1"},
        {TipoParte::Proveedor, "AlmNeg", ""},
    };
    for (const auto& c : casos) {
        LlamadorPrueba l;
        // Receptor and Proveedor take the entity row; the other kinds take the person row.
        const bool entidadFila = c.tipo == TipoParte::Receptor || c.tipo == TipoParte::Proveedor;
        EXPECT_EQ(EntregarParte(&l, c.tipo, QString::fromLatin1(c.ventana), entidadFila ? entidad : persona),
                  !c.esperado.isEmpty())
            << c.ventana;
        EXPECT_EQ(l.recibidos, c.esperado.isEmpty() ? QStringList() : QStringList{c.esperado}) << c.ventana;
    }
}

// AdmModPac gets only the id. UsoPreTra also gets fields 4 and 5, which the other callers leave
// empty.
TEST(Entregas, PacienteSegunLaVentanaYElModo) {
    const QStringList fila{"8", "ANA", "ROJAS PAZ", "123 LP", "AF1", "OT1", "F", "01/05/1990", "1", "1"};
    const struct {
        const char* ventana;
        const char* modo;
        QString esperado;
    } casos[] = {
        {"UsoRrs", "", "Paciente|UsoRrs|8|ANA ROJAS PAZ|F|01/05/1990|||1"},
        {"AdmModRre", "", "Paciente|AdmModRre|8|ANA ROJAS PAZ|F|01/05/1990|||1"},
        {"UsoPreTra", "", "Paciente|UsoPreTra|8|ANA ROJAS PAZ|F|01/05/1990|AF1|OT1|1"},
        {"AdmModPac", "", "Paciente|AdmModPac|8||||||0"},
        {"AdmHerCon", "Duplicado", "Paciente|Duplicado|8|ANA ROJAS PAZ, 123 LP, F, 01/05/1990|||||0"},
        {"AdmHerCon", "Externa", ""},
        {"AlmEnt", "", ""},
    };
    for (const auto& c : casos) {
        LlamadorPrueba l;
        EXPECT_EQ(EntregarPaciente(&l, QString::fromLatin1(c.ventana), QString::fromLatin1(c.modo), fila),
                  !c.esperado.isEmpty())
            << c.ventana;
        EXPECT_EQ(l.recibidos, c.esperado.isEmpty() ? QStringList() : QStringList{c.esperado}) << c.ventana;
    }
}

// A caller that is a plain QObject, or a null caller, gets false and nothing is sent.
TEST(Entregas, UnLlamadorSinReceptorNoRecibeNada) {
    QObject nadie;
    EXPECT_FALSE(EntregarSuministro(&nadie, QStringLiteral("AlmEnt"), {}, kSuministro));
    EXPECT_FALSE(EntregarSuministro(nullptr, QStringLiteral("AlmEnt"), {}, kSuministro));
}

} // namespace
} // namespace pluva::prueba
