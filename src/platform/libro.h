#pragma once
// The workbook every report is written into: one sheet, "PLUVA", of cells addressed as the
// spreadsheet does it (row and column counted from 1), each holding a text, a number or a
// date with a style (bold, size, alignment, borders, fill, number format), plus merged
// ranges, column widths, hidden columns, whole-row insertion and deletion, page set-up, sheet protection
// and, for graphs, one chart over ranges of the sheet. The print preview draws it
// (libro_pintor.h) and the .xlsx writer saves it (libro_xlsx.h).
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/colores.h"

namespace pluva {

enum class AlineacionLibro : std::uint8_t { General, Izquierda, Centro, Derecha };

struct EstiloCelda {
    bool negrita = false;
    double tamano = 10;                               // points
    AlineacionLibro alineacion = AlineacionLibro::General;
    bool bordes = false;                              // thin border on the four sides
    ColorVB relleno = -1;                             // &HBBGGRR, -1 none
    QString formato;                                  // number format ("0.00", "dd/mm/yyyy"); "" general
    bool operator==(const EstiloCelda&) const = default;
};

struct CeldaLibro {
    enum class Tipo : std::uint8_t { Vacia, Texto, Numero, Fecha };
    Tipo tipo = Tipo::Vacia;
    std::uint16_t estilo = 0;  // index in the workbook's style table; 0 is the plain style
    double numero = 0;
    QString texto;
    QDate fecha;
};

struct RangoLibro {
    int fila1 = 1, columna1 = 1, fila2 = 1, columna2 = 1;
    bool operator==(const RangoLibro&) const = default;
};

enum class PapelLibro : std::uint8_t { A4, Carta };

struct PaginaLibro {
    PapelLibro papel = PapelLibro::A4;
    bool horizontal = false;
    double margenIzquierdo = 0.5, margenDerecho = 0.5;   // inches
    double margenSuperior = 0.6, margenInferior = 0.6;
    bool ajustarAncho = true;                            // fit every column onto the page width
};

// A chart over the sheet: categories and each series are ranges of one row or one column.
struct SerieGrafica {
    QString nombre;
    RangoLibro valores;
};
struct GraficaLibro {
    enum class Tipo : std::uint8_t { Columnas, Barras, Lineas };
    Tipo tipo = Tipo::Columnas;
    QString titulo;
    RangoLibro categorias;
    std::vector<SerieGrafica> series;
    int fila = 1, columna = 1;  // top-left cell where the spreadsheet places the chart
};

class Libro {
public:
    static inline const QString NombreHoja = QStringLiteral("PLUVA");

    Libro();

    QString Titulo() const { return titulo_; }
    void FijarTitulo(const QString& titulo) { titulo_ = titulo; }

    // ---- values. An empty text clears the value (the style stays).
    void EscribirTexto(int fila, int columna, const QString& texto);
    void EscribirNumero(int fila, int columna, double numero);
    void EscribirFecha(int fila, int columna, const QDate& fecha);
    void Borrar(int fila, int columna);
    // The cell, or nullptr where nothing was ever written or styled.
    const CeldaLibro* Celda(int fila, int columna) const;
    // What the cell shows: texts as they are, numbers without exponent and trailing zeros
    // (or in their "0.00"/"0.000" or "#,##0.00" format), dates dd/mm/yyyy; "" for an empty cell.
    QString Texto(int fila, int columna) const;
    bool EsNumero(int fila, int columna) const;

    // ---- styles
    const EstiloCelda& Estilo(int fila, int columna) const;
    void FijarEstilo(int fila, int columna, const EstiloCelda& estilo);
    const EstiloCelda& EstiloNumero(std::uint16_t indice) const { return estilos_[indice]; }
    std::uint16_t IndiceEstilo(const EstiloCelda& estilo);
    int CantidadEstilos() const { return static_cast<int>(estilos_.size()); }

    // ---- rows, as the spreadsheet inserts and deletes whole rows
    // Inserts `cantidad` empty rows before `fila`: that row and every row below it move
    // down, merged ranges with them. The new rows take the styles of the row above.
    void InsertarFilas(int fila, int cantidad = 1);
    // Deletes rows `fila` … fila + cantidad − 1; the rows below move up.
    void EliminarFilas(int fila, int cantidad = 1);
    // Puts a block of cells (rows × columns) with its top-left corner at (fila, columna),
    // taking the style each target cell already has. Faster than writing cell by cell.
    void PegarBloque(int fila, int columna, std::vector<std::vector<CeldaLibro>>&& bloque);

    int UltimaFila() const { return static_cast<int>(filas_.size()); }
    int UltimaColumna() const;
    // Columns used in one row (0 when the row is empty).
    int ColumnasFila(int fila) const;

    // ---- merged ranges and widths
    void Combinar(const RangoLibro& rango);
    const std::vector<RangoLibro>& Combinadas() const { return combinadas_; }
    // The merged range that covers the cell, if any.
    const RangoLibro* CombinadaEn(int fila, int columna) const;
    // Width in characters of the default font (the spreadsheet's unit); 8.43 by default.
    void FijarAnchoColumna(int columna, double ancho);
    double AnchoColumna(int columna) const;
    const std::map<int, double>& Anchos() const { return anchos_; }
    // A hidden column keeps its cells and width but neither prints nor shows in the saved
    // sheet (the statement's own columns, those the window's grid hides).
    void OcultarColumna(int columna);
    bool ColumnaOculta(int columna) const { return ocultas_.count(columna) > 0; }
    const std::set<int>& ColumnasOcultas() const { return ocultas_; }
    // The first column that is not hidden.
    int PrimeraColumnaVisible() const;

    // ---- page set-up, protection and chart
    PaginaLibro& Pagina() { return pagina_; }
    const PaginaLibro& Pagina() const { return pagina_; }
    void Proteger(bool autofiltro) { protegida_ = true; autofiltro_ = autofiltro; }
    bool Protegida() const { return protegida_; }
    bool AutofiltroPermitido() const { return autofiltro_; }
    void FijarGrafica(const GraficaLibro& grafica) { grafica_ = grafica; }
    const std::optional<GraficaLibro>& Grafica() const { return grafica_; }

    // A sheet text that reads as a plain number ("12", "-3.5", "0.25"; no leading zeros,
    // no separators, no exponent) and its value; codes such as "0012" stay texts.
    static bool LeerNumero(const QString& texto, double* valor);
    // A number as the sheet shows it in the general format.
    static QString TextoNumero(double numero);
    // The figure as it reads, to 15 significant digits: a sum's binary tail (9.600000000000001)
    // is no part of it.
    static double NumeroComoSeLee(double numero);

private:
    CeldaLibro& Referencia(int fila, int columna);
    static void MoverRango(RangoLibro& r, int desde, int cantidad);

    QString titulo_;
    std::vector<std::vector<CeldaLibro>> filas_;   // filas_[f − 1][c − 1]
    std::vector<EstiloCelda> estilos_;
    std::vector<RangoLibro> combinadas_;
    std::map<int, double> anchos_;
    std::set<int> ocultas_;
    PaginaLibro pagina_;
    bool protegida_ = false;
    bool autofiltro_ = false;
    std::optional<GraficaLibro> grafica_;
};

} // namespace pluva
