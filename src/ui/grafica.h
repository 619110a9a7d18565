#pragma once
// Graph windows: a grid of figures and a chart drawn from its columns, the title picture,
// and "&Nuevo", "&Cancelar", "&Imprimir". "&Nuevo" fills the grid (Cargar, often after a
// menu of what to show) and the chart is drawn from it (Dibujo says which column names the
// categories and which columns are the series); "&Imprimir" offers the print menu "MnuImp"
// (data sheet or chart workbook) and prints the grid into the layout that ImpresionGrafica
// names. Enter in the grid goes to "&Imprimir".
//
// The window to copy is catalog/FrmSelGra:
//
//     class FrmSelGra : public VentanaGrafica {
//     public:
//         FrmSelGra(const QString& clave, QWidget* padre)
//             : VentanaGrafica(clave, "FrmSelGra", padre, {"VfxGra", "GrfSel", kAnchos, 4}) {
//             setWindowTitle(QStringLiteral("Selección > Gráficas"));
//             MostrarImagenTitulo(PicTit, QStringLiteral("\\Imagenes\\SelGra.jpg"));
//             Iniciar();
//         }
//     private:
//         bool Cargar(Conexion& db) override {       // the grid's titles, widths and rows
//             ConfigurarEncabezadoGrilla(*Tabla(), …); AgregarFilas(*Tabla(), ConteosSeleccion(db));
//             return true;
//         }
//         DibujoGrafica Dibujo() const override { return {"Selección de Suministros", 1, {2, 3, 4}}; }
//         bool PrepararImpresion(ImpresionGrafica& i) override {
//             i.datos = {"\\Graficas\\SelGraSelDat.kvx", 10}; i.grafica = {"\\Graficas\\SelGraSelGra.kvx", 6};
//             i.clave = QStringLiteral("SelGraSel"); return true;
//         }
//     };
#include <QStringList>
#include <vector>

#include "reports/escritor.h"
#include "ui/lista.h"

class QChartView;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace pluva {

class Grilla;

enum class FormaGrafica { Barras, Lineas, Torta };

// How the chart is drawn from the grid: data rows 1 … Rows − 1.
struct DibujoGrafica {
    QString titulo;
    int columnaCategorias = 1;          // the cells naming each row (the x axis)
    std::vector<int> columnasSeries;    // one series per column, named by its title
    FormaGrafica tipo = FormaGrafica::Barras;
    bool enteros = true;                // whole-number marks up to the largest value
};

// What "&Imprimir" writes: the grid as a data sheet, or as a chart workbook.
struct ImpresionGrafica {
    struct Hoja {
        QString plantilla;      // "\\Graficas\\SelGraSelDat.kvx"
        int fila = 1;           // sheet row of the first data row
        bool encabezado = true;
        bool proteger = false;
    };
    Hoja datos{QString(), 1, true, false};
    Hoja grafica{QString(), 1, false, true};
    QString clave;              // the report key of both layouts
    ValoresEncabezado valores{};  // the header values of both
};

struct OpcionesGrafica {
    const char* grilla = "VfxGra";
    const char* grafica = "GrfGra";
    std::vector<int> anchos;     // the grid's widest design (twips)
    int filasVisibles = 0;       // the grid's height in data rows (0: it shares the height)
};

class VentanaGrafica : public VentanaLista {
    Q_OBJECT
public:
    // The chart drawn from the grid.
    QChartView* Grafica() const { return grafica_; }

protected:
    VentanaGrafica(const QString& clave, const char* nombre, QWidget* padre, const OpcionesGrafica& opciones = {});

    // ---- hooks
    // Cargar (ui/lista.h) fills the grid; the chart follows.
    virtual DibujoGrafica Dibujo() const = 0;
    // The two layouts of the printout; false prints nothing.
    virtual bool PrepararImpresion(ImpresionGrafica& impresion) { (void)impresion; return false; }

    Grilla* Tabla() const { return VfxGra; }
    QVBoxLayout* Disposicion() const { return raiz_; }
    QHBoxLayout* Botones() const { return botones_; }
    // Draws the chart again from the grid (after a member changed its rows).
    void Dibujar();

    void Cargado() override;
    void Vaciar() override;

    QLabel* PicTit = nullptr;
    Grilla* VfxGra = nullptr;

protected Q_SLOTS:
    void CmdImprimir_Click() override;

private:
    QChartView* grafica_ = nullptr;
    QVBoxLayout* raiz_ = nullptr;
    QHBoxLayout* botones_ = nullptr;
};

} // namespace pluva
