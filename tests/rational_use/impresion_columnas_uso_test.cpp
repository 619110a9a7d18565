// The printouts of the rational-use reports are titled as their grids and keep the
// statement's ids hidden, in the print preview's workbook and in the saved .xlsx alike:
// every window key driven with rows on the small facility of datos_uso.h.
#include <QComboBox>
#include <algorithm>
#include <QDir>
#include <set>

#include "core/basedatos.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "rational_use/reportes_uso.h"
#include "reports/lector_xlsx.h"
#include "support/generador.h"
#include "ventanas_uso_prueba.h"

namespace pluva::prueba {
namespace {

// A printout's columns from the first: the title each shows, nullptr for a hidden one.
using Columnas = std::vector<const char*>;

Columnas ConMeses(Columnas c) {
    // The twelve month titles follow the given columns, so a crosstab has 6 + 12 = 18 columns.
    for (const char* m : {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"}) c.push_back(m);
    return c;
}

// Hidden columns are numbered from 1. For kDetalle, its two nulls at positions 4 and 8 give {5,
// 9}.
std::set<int> Ocultas(const Columnas& esperadas) {
    std::set<int> r;
    for (size_t i = 0; i < esperadas.size(); ++i)
        if (!esperadas[i]) r.insert(static_cast<int>(i) + 1);
    return r;
}

// The title row of the sheet: each title in its column, nothing over a hidden one and
// nothing past the last column.
template <class Hoja>
void RevisarTitulos(const Hoja& texto, const std::set<int>& ocultas, int fila, const Columnas& esperadas) {
    // The set of hidden columns must match exactly. An extra hidden column fails the check just as
    // a missing one does.
    EXPECT_EQ(ocultas, Ocultas(esperadas));
    for (size_t i = 0; i < esperadas.size(); ++i) {
        const int c = static_cast<int>(i) + 1;
        // A hidden column's title cell must be empty.
        EXPECT_EQ(texto(fila, c), esperadas[i] ? QString::fromUtf8(esperadas[i]) : QString()) << "column " << c;
    }
    // The cell just past the last expected column must be empty, so the printout has no extra
    // column.
    EXPECT_EQ(texto(fila, static_cast<int>(esperadas.size()) + 1), QString());
}

void RevisarLibro(const Libro& l, int fila, const Columnas& esperadas) {
    RevisarTitulos([&l](int f, int c) { return l.Texto(f, c); }, l.ColumnasOcultas(), fila, esperadas);
}

class ImpresionColumnasUso : public VentanasUso {
protected:
    // The base fixture opens the windows on the facility. The entry and the adjustment rows below
    // give the expenditure concepts something to list.
    void SetUp() override {
        VentanasUso::SetUp();
        // An entry and a negative adjustment of March, for the expenditure concepts.
        Db().Insertar(QStringLiteral("TblEntradas"), {{QStringLiteral("EntId"), 3}, {QStringLiteral("ProId"), 0},
                                                       {QStringLiteral("RepId"), 0}, {QStringLiteral("EntDoc"), QStringLiteral("F-77")},
                                                       {QStringLiteral("ObsId"), 0}});
        Db().Insertar(QStringLiteral("TblNegativos"), {{QStringLiteral("NegId"), 5}, {QStringLiteral("NegTip"), 1},
                                                        {QStringLiteral("RecId"), 0}, {QStringLiteral("RepId"), 0},
                                                        {QStringLiteral("ObsId"), 0}});
        MovimientoPrueba m;
        m.selId = 1;
        m.movId = 2;
        // The same record is reused: the second movement keeps selId 1 and resets ent to 0, so it
        // is a negative movement of 1 on 9 March against voucher 5.
        m.ent = 4;
        m.fecha = QDate(2026, 3, 2);
        m.docId = 3;
        InsertarMovimiento(Db(), m);
        m.movId = 3;
        m.ent = 0;
        m.neg = 1;
        m.fecha = QDate(2026, 3, 9);
        m.docId = 5;
        InsertarMovimiento(Db(), m);
    }

    // The report window of `clave` listed with rows (the detail reports over the year's
    // attentions) and printed.
    std::shared_ptr<const pluva::Libro> ImprimirUso(const QString& clave) {
        Abrir(clave);
        Pulsar("CmdNuevo");
        const VarianteUso* v = BuscarVarianteUso(clave);
        // Only the detail family needs a date column and a range chosen and then a search. The
        // other families are listed by CmdNuevo alone.
        if (v && v->familia == FamiliaUso::Detalle) {
            auto* col = Control<QComboBox>("CboCol");
            // The date column is chosen by its visible text, so this depends on that entry
            // existing in CboCol.
            Elegir("CboCol", col->findText(QString::fromUtf8("Periodo de Atención")));
            Control<SelectorFecha>("DtpIni")->FijarFecha(QDate(2026, 1, 1));
            Control<SelectorFecha>("DtpFin")->FijarFecha(QDate(2026, 12, 31));
            Pulsar("CmdBuscar");
        }
        EXPECT_GT(G("VfxRep").Rows(), 1) << "no rows listed";
        Pulsar("CmdImprimir");
        return UltimoLibro();
    }

    // The transactions report of a type and concept over the year, all sources and people.
    std::shared_ptr<const pluva::Libro> ImprimirTransacciones(int tipo, const char* concepto) {
        Abrir(QStringLiteral("UsoRepTra"));
        Pulsar("CmdNuevo");
        Elegir("CboTip", tipo);
        // Source index 3 stands for all sources, matching the header's "all sources".
        Elegir("CboFin", 3);
        if (tipo == 0) {
            // For incomes, the last entry of each people combo is chosen. The header takes this as
            // everyone.
            Elegir("CboDsr", Control<QComboBox>("CboDsr")->count() - 1);
            Elegir("CboPsr", Control<QComboBox>("CboPsr")->count() - 1);
        }
        Elegir("CboCon", Control<QComboBox>("CboCon")->findText(QString::fromUtf8(concepto)));
        Control<SelectorFecha>("DtpIni")->FijarFecha(QDate(2026, 1, 1));
        Control<SelectorFecha>("DtpFin")->FijarFecha(QDate(2026, 12, 31));
        Pulsar("CmdGenerar");
        EXPECT_GT(G("VfxTra").Rows(), 2) << "no rows generated";
        Pulsar("CmdImprimir");
        return UltimoLibro();
    }

    // The workbook saved as .xlsx and read back.
    HojaXlsx GuardarYLeer(const pluva::Libro& l, const QString& nombre) {
        const QString ruta = QDir(Carpeta()).filePath(nombre + QStringLiteral(".xlsx"));
        // The answer is queued before saving, so the save dialog takes this path.
        dialogos->Responder(ruta);
        EXPECT_TRUE(GuardarLibroComo(l));
        return LeerHojaXlsx(ruta);
    }
    void RevisarXlsx(const pluva::Libro& l, const QString& nombre, int fila, const Columnas& esperadas) {
        const HojaXlsx hoja = GuardarYLeer(l, nombre);
        // The saved sheet lists its hidden columns, which become a set for the same check used on
        // the workbook.
        const std::set<int> ocultas(hoja.columnasOcultas.begin(), hoja.columnasOcultas.end());
        RevisarTitulos([&hoja](int f, int c) { return hoja.Celda(f, c); }, ocultas, fila, esperadas);
    }
};

// Index 4 is a null placeholder that Detalle() replaces with the item's title. The last column
// holds a hidden id.
const Columnas kDetalle = {"Prescriptor", "Dispensador", "Paciente", "Código", nullptr, "Nro.", "Nº Doc.", "Fecha", nullptr};
Columnas Detalle(const char* item) {
    Columnas c = kDetalle;
    c[4] = item;
    return c;
}
const Columnas kDetalleSuministros = {"Prescriptor", "Dispensador", "Paciente", "Código", "Suministro",
                                      "Rec.",        "Dis.",        "Nº Doc.",  "Fecha",  nullptr};
const Columnas kPacientes = ConMeses({nullptr, "Nombres", "Apellidos", "Código de Afiliación", "Otro Registro", "Total"});
const Columnas kPersonal = ConMeses({nullptr, "Nombres", "Apellidos", "Profesión", "Cargo", "Total"});
const Columnas kServicios = ConMeses({nullptr, "Código", "Servicio", "Grupo", "Tipo", "Total"});
// The diagnoses crosstab hides its fifth column as well as its first.
const Columnas kDiagnosticos = ConMeses({nullptr, "Código", "Diagnóstico", "Tipo", nullptr, "Total"});
const Columnas kListaPersonal = {nullptr,   "Nombres",  "Apellidos", "Doc./Identidad", "Celular", "Correo Electrónico",
                                 "Profesión", "Cargo", nullptr};

struct CasoUso {
    const char* clave;
    Columnas columnas;
};

// There is one case per report window key. The test asserts that this list is as long as
// VariantesUso().
const std::vector<CasoUso> kCasosUso = {
    {"UsoRepPdiPre", Detalle("Servicio")},
    {"UsoRepPdiDia", Detalle("Diagnóstico")},
    {"UsoRepPdiSum", kDetalleSuministros},
    {"UsoRepGatPac", kPacientes},
    {"UsoRepGatPsr", kPersonal},
    {"UsoRepGatDsr", kPersonal},
    {"UsoRepGatPre", kServicios},
    {"UsoRepGatDia", kDiagnosticos},
    {"UsoRepGcoPac", kPacientes},
    {"UsoRepGcoPsr", kPersonal},
    {"UsoRepGcoDsr", kPersonal},
    {"UsoRepPac",
     {nullptr, "Nombres", "Apellidos", "Doc./Identidad", "Sexo", "Fch./Nac.", "Fch./Reg.", "Código Afiliación",
      "Otro Registro", "Domicilio"}},
    {"UsoRepDia", {nullptr, "Código", "Nombre", "F. / Reposición", "Programa de Salud", "Costo"}},
    {"UsoRepPsr", kListaPersonal},
    {"UsoRepDsr", kListaPersonal},
};

TEST_F(ImpresionColumnasUso, CadaReporteSeImprimeConLosTitulosDeSuGrillaYSinSusIds) {
    ASSERT_EQ(kCasosUso.size(), VariantesUso().size());
    for (const CasoUso& caso : kCasosUso) {
        const QString clave = QString::fromLatin1(caso.clave);
        SCOPED_TRACE(caso.clave);
        auto libro = ImprimirUso(clave);
        ASSERT_TRUE(libro);
        // Titles sit on row 9 of the printout, and the data starts on row 10.
        RevisarLibro(*libro, 9, caso.columnas);
        // The first data row printed under its titles: a visible cell holds the grid's text.
        const Grilla& g = G("VfxRep");
        // This finds the first visible column from 0. For kPacientes it is 1, so workbook column 2
        // is compared with grid column 1, row 1.
        const int visible = static_cast<int>(std::find_if(caso.columnas.begin(), caso.columnas.end(),
                                                          [](const char* t) { return t != nullptr; }) -
                                             caso.columnas.begin());
        EXPECT_EQ(libro->Texto(10, visible + 1), g.TextMatrix(1, visible));
        CerrarVentana();
    }
}

TEST_F(ImpresionColumnasUso, ElLibroGuardadoTieneLosMismosTitulosYColumnasOcultas) {
    // One key of each shape: a detail, a crosstab with two hidden columns and a list.
    for (const char* clave : {"UsoRepPdiSum", "UsoRepGatDia", "UsoRepPsr"}) {
        SCOPED_TRACE(clave);
        // All three keys are in kCasosUso, so the iterator can be used without a check.
        const auto caso = std::find_if(kCasosUso.begin(), kCasosUso.end(),
                                       [&](const CasoUso& c) { return QLatin1String(c.clave) == QLatin1String(clave); });
        auto libro = ImprimirUso(QString::fromLatin1(clave));
        ASSERT_TRUE(libro);
        RevisarXlsx(*libro, QString::fromLatin1(clave), 9, caso->columnas);
        CerrarVentana();
    }
}

// The hidden first column carries the id. Concept, Tipo and Nº Doc. print in columns 3, 4 and 7.
const Columnas kTransacciones = {nullptr, "Fecha", "Concepto", "Tipo", "F. / Reposición", "Programa", "Nº Doc.",
                                 "Monto (Bs.)"};

TEST_F(ImpresionColumnasUso, ElReporteDeTransaccionesMuestraElNumeroDelDocumentoYOcultaSuId) {
    struct Caso {
        int tipo;
        const char* concepto;
        QStringList documentos;  // the printed "Nº Doc." of its rows, in order
        QStringList tipos;
    };
    // Type index 0 lists incomes and 1 lists expenditures. Each case lists the expected documents
    // and kinds, in print order.
    const std::vector<Caso> casos = {
        {0, "R/R-Suministros", {"D1", "D2", "D4"}, {"Suministros", "Suministros", "Suministros"}},
        {0, "R/R-Servicios", {"D1", "D2"}, {"Servicios", "Servicios"}},
        {0, "R/R-Diagnósticos", {"D2", "D4"}, {"Diagnósticos", "Diagnósticos"}},
        // A negative adjustment has no document number of its own: its voucher number is it.
        {1, "Todos los egresos", {"F-77", "5"}, {"Entradas", "Ajustes Negativos"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.concepto);
        auto libro = ImprimirTransacciones(caso.tipo, caso.concepto);
        ASSERT_TRUE(libro);
        RevisarLibro(*libro, 11, kTransacciones);
        QStringList documentos, tipos;
        // Data rows start at 12, under the titles on row 11.
        for (int f = 12; f < 12 + caso.documentos.size(); ++f) {
            documentos << libro->Texto(f, 7);
            tipos << libro->Texto(f, 4);
            EXPECT_EQ(libro->Texto(f, 3), QString::fromUtf8(caso.concepto));
        }
        EXPECT_EQ(documentos, caso.documentos);
        EXPECT_EQ(tipos, caso.tipos);
        // Only the expenditure case is also saved and read back as .xlsx.
        if (caso.tipo == 1) RevisarXlsx(*libro, QStringLiteral("rt"), 11, kTransacciones);
        CerrarVentana();
    }
}

} // namespace
} // namespace pluva::prueba
