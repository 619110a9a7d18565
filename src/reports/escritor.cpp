#include "reports/escritor.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QPrinter>
#include <QStandardPaths>
#include <algorithm>
#include <set>

#include "core/ajustes.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/mensajes.h"
#include "platform/dialogos.h"
#include "platform/escritorio.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "platform/libro_pintor.h"
#include "platform/libro_xlsx.h"
#include "reports/disenos.h"
#include "reports/progreso_exportacion.h"

namespace pluva {
namespace {

using Celdas = std::vector<std::vector<CeldaLibro>>;

const ColorVB kRellenoTitulos = 0xE0E0E0;
// The label of a classification's name in a header.
const char* const kClasificacion = "Clasificación:";
const QString kErrorPreparar =
    QStringLiteral("No se pudo preparar este reporte, por favor cancele la ventana y vuelva a intentarlo.");

std::shared_ptr<const Libro>& Ultimo() {
    static std::shared_ptr<const Libro> libro;
    return libro;
}

// Puts ParametrosReporte and TituloExportacion back to empty when a writer call ends,
// whatever way it ends.
struct LimpiezaEncabezado {
    ~LimpiezaEncabezado() {
        for (auto& p : ParametrosReporte) p.clear();
        TituloExportacion.clear();
    }
};

static_assert(kValoresEncabezado == TamanoParametrosReporte);

// The header values and export title of the writer call under way (nullptr: the older
// entries, which print ParametrosReporte and TituloExportacion).
const ValoresEncabezado* valoresEnUso = nullptr;
const QString* tituloEnUso = nullptr;

class ConValores {
public:
    ConValores(const ValoresEncabezado* valores, const QString* titulo)
        : valores_(valoresEnUso), titulo_(tituloEnUso) {
        valoresEnUso = valores;
        tituloEnUso = titulo;
    }
    ~ConValores() {
        valoresEnUso = valores_;
        tituloEnUso = titulo_;
    }
    ConValores(const ConValores&) = delete;
    ConValores& operator=(const ConValores&) = delete;

private:
    const ValoresEncabezado* valores_;
    const QString* titulo_;
};

const ValoresEncabezado& ValoresActuales() { return valoresEnUso ? *valoresEnUso : ParametrosReporte; }
const QString& TituloActual() { return tituloEnUso ? *tituloEnUso : TituloExportacion; }

QString NombrePlantilla(const QString& plantilla) {
    QString n = plantilla;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(n).completeBaseName();
}

// ---- header values

QString TextoFuente(const CeldaEncabezado& c) {
    using F = FuenteEncabezado;
    switch (c.fuente) {
    case F::Parametro:
        return c.indice >= 0 && c.indice < TamanoParametrosReporte ? ValoresActuales()[c.indice] : QString();
    case F::Departamento: return NombreDepartamento;
    case F::Red: return RedSalud;
    case F::Municipio: return MunicipioEstablecimiento;
    case F::Establecimiento: return ClaseEstablecimiento + QLatin1Char(' ') + NombreEstablecimiento;
    case F::Responsable: return NombreResponsable;
    case F::Dispensador: return NombreDispensadorUsuario;
    case F::Codigo: return CodigoEstablecimiento;
    case F::Direccion: return DireccionEstablecimiento;
    case F::Telefono: return TelefonoEstablecimiento;
    case F::Tipo: return TipoEstablecimiento;
    case F::Nivel: return NivelEstablecimiento;
    case F::MesesMaximo: return MesesMaximo;
    case F::MesesMinimo: return MesesMinimo;
    case F::CodigoKardex: return CodigoKardex;
    case F::NombreKardex: return NombreKardex;
    case F::FormaKardex: return FormaKardex;
    case F::ConcentracionKardex: return ConcentracionKardex;
    case F::CostoKardex: return CostoKardex;
    case F::TituloExportacion: return TituloActual();
    case F::FechaInventarioInicial:
    case F::FechaInicioPeriodo:
    case F::FechaFinPeriodo:
    case F::Gestion: return QString();
    }
    return QString();
}

// ---- figures and dates given as texts

// The number format of a figure as a window shows it: grouped by thousands or not, and its
// decimals.
struct FormatoFigura {
    bool agrupada = false;
    int decimales = 0;
    bool operator==(const FormatoFigura&) const = default;
};

// The number format that shows a figure as its text did ("0.00", "#,##0.00"; "" for the
// general format).
QString TextoFormato(FormatoFigura f) {
    const QString ceros = f.decimales > 0 ? QStringLiteral(".") + QString(f.decimales, QLatin1Char('0')) : QString();
    if (f.agrupada) return QStringLiteral("#,##0") + ceros;
    return f.decimales > 0 ? QStringLiteral("0") + ceros : QString();
}

// A figure as a window shows it: a plain number ("12", "-3.5", "0.25") or one grouped by
// thousands ("1,234.50"), and its number format. Codes such as "0012" are no figures.
bool LeerFigura(const QString& texto, double* valor, FormatoFigura* formato) {
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    formato->decimales = punto < 0 ? 0 : static_cast<int>(texto.size() - punto - 1);
    formato->agrupada = false;
    if (Libro::LeerNumero(texto, valor)) return true;
    if (!texto.contains(QLatin1Char(','))) return false;
    static const QRegularExpression agrupada(QStringLiteral("^-?[1-9][0-9]{0,2}(,[0-9]{3})+(\\.[0-9]+)?$"));
    if (!agrupada.match(texto).hasMatch()) return false;
    QString llano = texto;
    llano.remove(QLatin1Char(','));
    if (!Libro::LeerNumero(llano, valor)) return false;
    formato->agrupada = true;
    return true;
}

bool LeerFigura(const QString& texto, double* valor, QString* formato) {
    FormatoFigura f;
    if (!LeerFigura(texto, valor, &f)) return false;
    *formato = TextoFormato(f);
    return true;
}

// A date as a window shows it (dd/mm/yyyy).
bool LeerFechaTexto(const QString& texto, QDate* fecha) {
    if (texto.size() != 10 || texto[2] != QLatin1Char('/') || texto[5] != QLatin1Char('/')) return false;
    const auto cifras = [&texto](int desde, int cuantas) {
        int v = 0;
        for (int i = desde; i < desde + cuantas; ++i) {
            const char16_t c = texto[i].unicode();
            if (c < u'0' || c > u'9') return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    const int dia = cifras(0, 2), mes = cifras(3, 2), anio = cifras(6, 4);
    if (dia < 0 || mes < 0 || anio < 0) return false;
    *fecha = QDate(anio, mes, dia);
    return fecha->isValid();
}

void EscribirNumeroConFormato(Libro& libro, int fila, int columna, double valor, const QString& formato) {
    libro.EscribirNumero(fila, columna, valor);
    if (formato.isEmpty() || !libro.Estilo(fila, columna).formato.isEmpty()) return;
    EstiloCelda e = libro.Estilo(fila, columna);
    e.formato = formato;
    libro.FijarEstilo(fila, columna, e);
}

// The header values that are figures or dates when the window hands them so: its slots
// (totals, counts, costs, dates) and the facility's months of stock.
bool EsFigura(FuenteEncabezado fuente) {
    using F = FuenteEncabezado;
    return fuente == F::Parametro || fuente == F::CostoKardex || fuente == F::MesesMaximo || fuente == F::MesesMinimo;
}

// A header value: a figure as a number, a date as a date (both aligned left as the texts
// around them), anything else as the text it is.
void EscribirValorEncabezado(Libro& libro, int fila, int columna, const QString& texto) {
    double valor = 0;
    QString formato;
    QDate fecha;
    if (LeerFigura(texto, &valor, &formato)) EscribirNumeroConFormato(libro, fila, columna, valor, formato);
    else if (LeerFechaTexto(texto, &fecha)) libro.EscribirFecha(fila, columna, fecha);
    else {
        libro.EscribirTexto(fila, columna, texto);
        return;
    }
    EstiloCelda e = libro.Estilo(fila, columna);
    e.alineacion = AlineacionLibro::Izquierda;
    libro.FijarEstilo(fila, columna, e);
}

// What a text of a data block reads as, while its column is being typed.
struct Lectura {
    enum class Tipo : std::uint8_t { Figura, Fecha } tipo = Tipo::Figura;
    FormatoFigura formato;
    double numero = 0;
    QDate fecha;
};

// The style a typed cell takes: its own, with the number format of its figure (or the date
// format) where it has none; nullptr when its own stays. A block's cells share a few styles:
// each change is made once.
class EstilosTipados {
public:
    explicit EstilosTipados(const Libro& libro) : libro_(libro) {}
    const EstiloCelda* Figura(std::uint16_t estilo, FormatoFigura formato) {
        if (formato == FormatoFigura{} || !libro_.EstiloNumero(estilo).formato.isEmpty()) return nullptr;
        return Buscar(estilo, formato.agrupada ? 1 : 0, formato.decimales, [&] { return TextoFormato(formato); });
    }
    const EstiloCelda* Fecha(std::uint16_t estilo) {
        if (!libro_.EstiloNumero(estilo).formato.isEmpty()) return nullptr;
        return Buscar(estilo, 2, 0, [] { return QStringLiteral("dd/mm/yyyy"); });
    }

private:
    struct Cambio {
        std::uint16_t estilo;
        int clase;
        int decimales;
        EstiloCelda nuevo;
    };
    template <typename Texto>
    const EstiloCelda* Buscar(std::uint16_t estilo, int clase, int decimales, Texto texto) {
        for (const Cambio& c : cambios_)
            if (c.estilo == estilo && c.clase == clase && c.decimales == decimales) return &c.nuevo;
        EstiloCelda e = libro_.EstiloNumero(estilo);
        e.formato = texto();
        cambios_.push_back({estilo, clase, decimales, std::move(e)});
        return &cambios_.back().nuevo;
    }
    const Libro& libro_;
    std::vector<Cambio> cambios_;
};

// Each column of a data block holds one kind of value: when all its values are figures
// (numbers, or texts that read as figures) the texts become numbers; when all are dates (or
// texts that read as dates) they become dates; a column of anything else stays as it is.
// Each text is read once; what it reads as is kept until its column is typed.
void TiparColumnas(Libro& libro, int desde, int hasta, const std::vector<int>& columnas) {
    if (hasta < desde) return;
    std::vector<Lectura> lecturas(static_cast<std::size_t>(hasta - desde + 1));
    EstilosTipados estilos(libro);
    for (const int c : columnas) {
        int numeros = 0, fechas = 0, textos = 0;
        bool otro = false;
        for (int f = desde; f <= hasta && !otro; ++f) {
            const CeldaLibro* celda = libro.Celda(f, c);
            if (!celda) continue;
            Lectura& l = lecturas[static_cast<std::size_t>(f - desde)];
            switch (celda->tipo) {
            case CeldaLibro::Tipo::Vacia: break;
            case CeldaLibro::Tipo::Numero: ++numeros; break;
            case CeldaLibro::Tipo::Fecha: ++fechas; break;
            case CeldaLibro::Tipo::Texto:
                ++textos;
                if (LeerFigura(celda->texto, &l.numero, &l.formato)) {
                    l.tipo = Lectura::Tipo::Figura;
                    ++numeros;
                } else if (LeerFechaTexto(celda->texto, &l.fecha)) {
                    l.tipo = Lectura::Tipo::Fecha;
                    ++fechas;
                } else
                    otro = true;
                break;
            }
        }
        if (otro || textos == 0 || (numeros > 0 && fechas > 0)) continue;
        for (int f = desde; f <= hasta; ++f) {
            const CeldaLibro* celda = libro.Celda(f, c);
            if (!celda || celda->tipo != CeldaLibro::Tipo::Texto) continue;
            const Lectura& l = lecturas[static_cast<std::size_t>(f - desde)];
            // The style goes first: the cell then keeps the format it got.
            const EstiloCelda* estilo =
                l.tipo == Lectura::Tipo::Figura ? estilos.Figura(celda->estilo, l.formato) : estilos.Fecha(celda->estilo);
            if (estilo) libro.FijarEstilo(f, c, *estilo);
            if (l.tipo == Lectura::Tipo::Figura) libro.EscribirNumero(f, c, l.numero);
            else libro.EscribirFecha(f, c, l.fecha);
        }
    }
}

std::vector<int> ColumnasHasta(int n) {
    std::vector<int> r;
    for (int c = 1; c <= n; ++c) r.push_back(c);
    return r;
}

// What a header slot prints beside its label. A choice left empty prints empty, and the
// stand-ins the records carry for "none" never print: the programme acronym "0" or "." of a
// document without a programme, alone or after its source ("Venta 0"), and a classification
// "0". A value that is only the separators of empty parts (", , ") is empty too.
QString ValorMostrado(const CeldaEncabezado& c, const QString& valor) {
    const QString etiqueta = c.etiqueta ? QString::fromUtf8(c.etiqueta) : QString();
    const bool eleccion = etiqueta == QLatin1String("Programa:") || etiqueta == QLatin1String("Programa de Salud:") ||
                          etiqueta == QString::fromUtf8(kClasificacion) || etiqueta == QStringLiteral("F. / Reposición:");
    QString t = valor.trimmed();
    if (eleccion) {
        if (t == QLatin1String("0") || t == QLatin1String(".")) return QString();
        if (etiqueta == QStringLiteral("F. / Reposición:") && (t.endsWith(QLatin1String(" 0")) || t.endsWith(QLatin1String(" ."))))
            return t.chopped(2).trimmed();
    }
    QString resto = t;
    resto.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    return resto.isEmpty() ? QString() : valor;
}

void EscribirEncabezado(Libro& libro, const DisenoReporte& diseno) {
    using F = FuenteEncabezado;
    for (const auto& c : diseno.celdas) {
        switch (c.fuente) {
        case F::FechaInventarioInicial: libro.EscribirFecha(c.fila, c.columna, FechaInventarioInicial); break;
        case F::FechaInicioPeriodo: libro.EscribirFecha(c.fila, c.columna, FechaInicioPeriodo); break;
        case F::FechaFinPeriodo: libro.EscribirFecha(c.fila, c.columna, FechaFinPeriodo); break;
        case F::Gestion: libro.EscribirNumero(c.fila, c.columna, GestionActual); break;
        default: {
            const QString valor = c.fuente == F::Parametro ? ValorMostrado(c, TextoFuente(c)) : TextoFuente(c);
            if (EsFigura(c.fuente)) EscribirValorEncabezado(libro, c.fila, c.columna, valor);
            else libro.EscribirTexto(c.fila, c.columna, valor);
            // Without a classification chosen its label says nothing: it is left out.
            if (valor.trimmed().isEmpty() && c.etiqueta && QString::fromUtf8(c.etiqueta) == QString::fromUtf8(kClasificacion) &&
                c.columna >= 2 && libro.Texto(c.fila, c.columna - 1) == QString::fromUtf8(kClasificacion))
                libro.Borrar(c.fila, c.columna - 1);
            break;
        }
        }
        if (c.fuente == F::FechaInventarioInicial || c.fuente == F::FechaInicioPeriodo ||
            c.fuente == F::FechaFinPeriodo) {
            EstiloCelda e = libro.Estilo(c.fila, c.columna);
            e.alineacion = AlineacionLibro::Izquierda;
            libro.FijarEstilo(c.fila, c.columna, e);
        }
    }
}

// ---- the sheet as the template would hold it: title, labels, column headings and the
// two prepared data rows.

EstiloCelda EstiloEtiqueta() {
    EstiloCelda e;
    e.negrita = true;
    return e;
}

EstiloCelda EstiloTituloColumna() {
    EstiloCelda e;
    e.negrita = true;
    e.bordes = true;
    e.relleno = kRellenoTitulos;
    e.alineacion = AlineacionLibro::Centro;
    return e;
}

EstiloCelda EstiloDato() {
    EstiloCelda e;
    e.bordes = true;
    return e;
}

void PrepararPlantilla(Libro& libro, const DisenoReporte* diseno, const QString& plantilla, int filaInicial,
                       int filaTitulos, const std::vector<std::pair<int, QString>>& titulosColumnas,
                       int columnasDatos, bool conTitulo = true) {
    const QString titulo = diseno && !diseno->titulo.isEmpty() ? diseno->titulo : NombrePlantilla(plantilla);
    libro.FijarTitulo(titulo.isEmpty() ? NombrePlantilla(plantilla) : titulo);
    if (conTitulo && diseno && !diseno->titulo.isEmpty()) {
        // In the first column that prints (the statement's own first column may be hidden).
        const int columna = libro.PrimeraColumnaVisible();
        libro.EscribirTexto(1, columna, diseno->titulo);
        EstiloCelda e;
        e.negrita = true;
        e.tamano = 14;
        libro.FijarEstilo(1, columna, e);
    }
    std::set<std::pair<int, int>> escritas;
    if (diseno)
        for (const auto& c : diseno->celdas) escritas.insert({c.fila, c.columna});
    if (diseno) {
        for (const auto& c : diseno->celdas) {
            const QString etiqueta =
                c.etiqueta ? QString::fromUtf8(c.etiqueta) : EtiquetaFuente(c.fuente);
            // Beside its value, in the nearest column that prints (a hidden one would hide it).
            int columna = c.columna - 1;
            while (columna >= 1 && libro.ColumnaOculta(columna)) --columna;
            if (etiqueta.isEmpty() || columna < 1 || escritas.count({c.fila, columna})) continue;
            if (c.fila >= filaInicial && c.fila <= filaInicial + 1) continue;
            libro.EscribirTexto(c.fila, columna, etiqueta);
            libro.FijarEstilo(c.fila, columna, EstiloEtiqueta());
            escritas.insert({c.fila, columna});
        }
    }
    if (filaTitulos >= 1) {
        for (const auto& [columna, texto] : titulosColumnas) {
            if (escritas.count({filaTitulos, columna})) continue;
            libro.EscribirTexto(filaTitulos, columna, texto);
            libro.FijarEstilo(filaTitulos, columna, EstiloTituloColumna());
        }
    }
    for (int f = filaInicial; f <= filaInicial + 1; ++f)
        for (int c = 1; c <= columnasDatos; ++c) libro.FijarEstilo(f, c, EstiloDato());
}

// Column widths that show in full, at their printed size, every column heading and data
// text, and every other text that has a neighbour on its right (a label beside its value).
// A text with nothing beside it runs on over the empty cells to its right, so the last of
// them is widened when they are not wide enough together. A sheet wider than the portrait
// page prints across the page, fitted to its width.
void AjustarHoja(Libro& libro, int filaDesde, int filaHasta, int columnas, bool proteger) {
    constexpr double kMinimo = 6, kMaximo = 100;  // in the sheet's character unit
    const int ultima = std::max(columnas, libro.UltimaColumna());
    auto seDesborda = [&](int f, int c) {
        const bool datos = f >= std::max(1, filaDesde) && f <= filaHasta && c <= columnas;
        return !datos && libro.Texto(f, c + 1).isEmpty() && !libro.EsNumero(f, c) &&
               libro.Celda(f, c)->tipo == CeldaLibro::Tipo::Texto;
    };
    // A header label (bold) standing in a column of the data block before its value, or a
    // header date or number there, does not set that column's width: the data do.
    auto encabezadoEnDatos = [&](int f, int c) {
        const bool filaDatos = f >= std::max(1, filaDesde) && f <= filaHasta;
        return !filaDatos && c <= columnas;
    };
    auto enDatos = [&](int f, int c) { return f >= std::max(1, filaDesde) && f <= filaHasta && c <= columnas; };
    std::vector<double> anchos(ultima + 1, 0);
    // The widest text of each column, in points: the column's width in characters grows
    // with it, so it is turned into characters once per column.
    std::vector<double> puntos(ultima + 1, 0);
    std::vector<std::pair<int, int>> etiquetas, valores;
    for (int f = 1; f <= libro.UltimaFila(); ++f)
        for (int c = 1; c <= std::min(ultima, libro.ColumnasFila(f)); ++c) {
            const QString texto = libro.Texto(f, c);
            if (texto.isEmpty() || libro.CombinadaEn(f, c) || seDesborda(f, c)) continue;
            if (encabezadoEnDatos(f, c)) {
                if (libro.Celda(f, c)->tipo != CeldaLibro::Tipo::Texto) {
                    valores.emplace_back(f, c);
                    continue;
                }
                if (libro.Estilo(f, c).negrita) {
                    etiquetas.emplace_back(f, c);
                    continue;
                }
            }
            puntos[c] = std::max(puntos[c], AnchoTextoLibro(texto, libro.Estilo(f, c)));
        }
    for (int c = 1; c <= ultima; ++c) anchos[c] = CaracteresParaTexto(puntos[c]);
    for (int c = 1; c <= ultima; ++c)
        anchos[c] = c > columnas && anchos[c] <= libro.AnchoColumna(c) ? libro.AnchoColumna(c)
                                                                        : std::clamp(anchos[c], kMinimo, kMaximo);
    // Such a label is aligned right, so it ends beside its value; wider than its
    // column, it takes the empty cells on its left (merged with them), and only what they
    // cannot give widens its column.
    auto necesario = [&](int f, int c) {
        return AnchoPuntos(CaracteresParaTexto(AnchoTextoLibro(libro.Texto(f, c), libro.Estilo(f, c))));
    };
    auto libre = [&](int f, int c) {
        return libro.Texto(f, c).isEmpty() && !libro.CombinadaEn(f, c) && !libro.ColumnaOculta(c);
    };
    // A hidden column gives no room to the texts beside it.
    auto puntosColumna = [&](int c) { return libro.ColumnaOculta(c) ? 0.0 : AnchoPuntos(anchos[c]); };
    // A header date or number there, which does not run over its neighbours as a text
    // does, takes the empty cells on its right (merged with it).
    for (const auto& [f, c] : valores) {
        const double largo = necesario(f, c);
        double sitio = puntosColumna(c);
        int k = c;
        while (sitio < largo && k < ultima && libre(f, k + 1)) sitio += puntosColumna(++k);
        if (k > c) libro.Combinar({f, c, f, k});
        if (sitio < largo) anchos[k] = CaracteresParaPuntos(AnchoPuntos(anchos[k]) + largo - sitio);
    }
    // The empty cells a text on their left runs over are its, not a label's.
    std::set<std::pair<int, int>> ocupadas;
    for (int f = 1; f <= libro.UltimaFila(); ++f)
        for (int c = 1; c <= std::min(ultima, libro.ColumnasFila(f)); ++c) {
            if (enDatos(f, c) || libro.Texto(f, c).isEmpty() || libro.CombinadaEn(f, c) || !seDesborda(f, c)) continue;
            const double largo = necesario(f, c);
            double sitio = puntosColumna(c);
            for (int d = c + 1; sitio < largo && d <= ultima && libre(f, d); ++d) {
                ocupadas.insert({f, d});
                sitio += puntosColumna(d);
            }
        }
    for (const auto& [f, c] : etiquetas) {
        const double largo = necesario(f, c);
        double sitio = puntosColumna(c);
        int k = c;
        while (sitio < largo && k > 1 && libre(f, k - 1) && !ocupadas.count({f, k - 1})) sitio += puntosColumna(--k);
        EstiloCelda estilo = libro.Estilo(f, c);
        estilo.alineacion = AlineacionLibro::Derecha;
        if (k < c) {
            const QString texto = libro.Texto(f, c);
            libro.Borrar(f, c);
            libro.EscribirTexto(f, k, texto);
            libro.Combinar({f, k, f, c});
        }
        libro.FijarEstilo(f, k, estilo);
        if (sitio < largo) anchos[c] = CaracteresParaPuntos(AnchoPuntos(anchos[c]) + largo - sitio);
    }
    for (int f = 1; f <= libro.UltimaFila(); ++f)
        for (int c = 1; c <= std::min(ultima, libro.ColumnasFila(f)); ++c) {
            if (enDatos(f, c)) continue;
            const QString texto = libro.Texto(f, c);
            if (texto.isEmpty() || libro.CombinadaEn(f, c) || !seDesborda(f, c)) continue;
            int d = c + 1;
            while (d <= ultima && libre(f, d)) ++d;
            double sitio = 0;
            for (int k = c; k < d; ++k) sitio += puntosColumna(k);
            const double falta = AnchoPuntos(CaracteresParaTexto(AnchoTextoLibro(texto, libro.Estilo(f, c)))) - sitio;
            if (falta > 0) anchos[d - 1] = CaracteresParaPuntos(AnchoPuntos(anchos[d - 1]) + falta);
        }
    double total = 0;
    for (int c = 1; c <= ultima; ++c) {
        libro.FijarAnchoColumna(c, anchos[c]);
        total += puntosColumna(c);
    }
    libro.Pagina().horizontal = false;
    libro.Pagina().horizontal = total > DisposicionLibro(libro).paintRect(QPageLayout::Point).width();
    if (proteger) libro.Proteger(true);
}

CeldaLibro CeldaDeValor(const Consulta& consulta, int i) {
    CeldaLibro c;
    if (consulta.EsNulo(i)) return c;
    const QVariant v = consulta.Valor(i);
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        c.tipo = CeldaLibro::Tipo::Numero;
        c.numero = v.toDouble();
        return c;
    case QMetaType::Double:
        c.tipo = CeldaLibro::Tipo::Numero;
        c.numero = Libro::NumeroComoSeLee(v.toDouble());
        return c;
    default: break;
    }
    const QString t = v.toString();
    if (t.size() == 10 && t[4] == QLatin1Char('-') && t[7] == QLatin1Char('-')) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid()) {
            c.tipo = CeldaLibro::Tipo::Fecha;
            c.fecha = d;
            return c;
        }
    }
    if (!t.isEmpty()) {
        c.tipo = CeldaLibro::Tipo::Texto;
        c.texto = t;
    }
    return c;
}

// Dates pasted from the query show as dates.
void FormatearFechas(Libro& libro, int desde, int hasta, int columnas) {
    for (int f = desde; f <= hasta; ++f)
        for (int c = 1; c <= columnas; ++c) {
            const CeldaLibro* celda = libro.Celda(f, c);
            if (celda && celda->tipo == CeldaLibro::Tipo::Fecha && libro.Estilo(f, c).formato.isEmpty()) {
                EstiloCelda e = libro.Estilo(f, c);
                e.formato = QStringLiteral("dd/mm/yyyy");
                libro.FijarEstilo(f, c, e);
            }
        }
}

struct ResultadoConsulta {
    Celdas filas;
    QStringList nombres;
    int columnas = 0;
};

ResultadoConsulta LeerConsulta(Conexion& conexion, const QString& sql, const QVariantList& parametros) {
    ResultadoConsulta r;
    Consulta consulta = conexion.Consultar(sql, parametros);
    r.columnas = consulta.Columnas();
    for (int i = 0; i < r.columnas; ++i) r.nombres << consulta.NombreColumna(i);
    while (consulta.Siguiente()) {
        std::vector<CeldaLibro> fila(static_cast<std::size_t>(r.columnas));
        for (int i = 0; i < r.columnas; ++i) fila[i] = CeldaDeValor(consulta, i);
        r.filas.push_back(std::move(fila));
    }
    return r;
}

ConsultaEscrita& UltimaConsulta() {
    static ConsultaEscrita c;
    return c;
}

// The column titles of a statement's block, by sheet column: its own titles, never the
// statement's column names. A column the template hides needs none; a column that shows
// and has no title is hidden as well (its values never print under a blank or a column
// name) and recorded, so the missing title shows in the tests and in the program's log.
std::vector<std::pair<int, QString>> TitulosConsulta(Libro& libro, const QString& clave, const QStringList* titulos,
                                                     const QStringList& nombres) {
    ConsultaEscrita& escrita = UltimaConsulta();
    escrita = {clave, nombres, {}};
    std::vector<std::pair<int, QString>> t;
    for (int i = 0; i < nombres.size(); ++i) {
        const int columna = i + 1;
        if (libro.ColumnaOculta(columna)) continue;
        const QString titulo = titulos && i < titulos->size() ? (*titulos)[i].trimmed() : QString();
        if (titulo.isEmpty()) {
            libro.OcultarColumna(columna);
            escrita.sinTitulo << nombres[i];
            continue;
        }
        t.emplace_back(columna, titulo);
    }
    if (!escrita.sinTitulo.isEmpty())
        qWarning("Reporte %s: columnas sin título ocultas: %s", qUtf8Printable(clave),
                 qUtf8Printable(escrita.sinTitulo.join(QStringLiteral(", "))));
    return t;
}

// The grid's columns that show, in their order.
std::vector<int> ColumnasVisiblesGrilla(const Grilla& grilla) {
    std::vector<int> r;
    for (int g = 0; g < grilla.Cols(); ++g)
        if (!grilla.isColumnHidden(g)) r.push_back(g);
    return r;
}

QString CeldaGrilla(const Grilla& grilla, int fila, int columna) {
    if (fila < 0 || columna < 0 || fila >= grilla.Rows() || columna >= grilla.Cols()) return QString();
    return grilla.TextMatrix(fila, columna);
}

// The questions of the generic export while the rows are made: data row → beginning of text.
const std::vector<std::pair<int, const char*>>& PreguntasExportacion() {
    static const std::vector<std::pair<int, const char*>> t = {
        {101, "Ya se exportaron (100 de "},   {301, "Ya se exportaron (300 de "},
        {1001, "Ya se exportaron (1000 de "}, {3001, "Ya se exportaron (3000 de "},
        {5001, "Ya se exportaron (5000 de "}, {10001, "Ya se exportaron (10000 de "}};
    return t;
}

// ---- showing

void Mostrar(Libro&& libro, ProgresoExportacion& progreso) {
    auto compartido = std::make_shared<const Libro>(std::move(libro));
    Ultimo() = compartido;
    progreso.Cerrar();
    std::weak_ptr<const Libro> debil = compartido;
    ObtenerEscritorio().VistaPrevia(
        compartido->Titulo(), [compartido](QPrinter* impresora) { PintarLibro(*compartido, impresora); },
        [debil] {
            if (auto l = debil.lock()) GuardarLibroComo(*l);
        });
}

} // namespace

void RecargarValoresEncabezado() {
    if (!ConexionAbierta()) return;
    Conexion& con = ConexionBaseDatos();
    try {
        Consulta c = con.Consultar(QStringLiteral(
            "SELECT a.AdmCod AS Cod, b.DepNom AS Sed, a.AdmRed AS Red, a.AdmMun AS Mun, a.AdmCla AS Cla, "
            "a.AdmEst AS Est, a.AdmDir AS Dcn, a.AdmTel AS Tel, a.AdmTip AS Tip, a.AdmNiv AS Niv, "
            "a.AdmMax AS NMa, a.AdmMin AS NMi, c.ResNom AS Nom, c.ResApe AS Ape, c.ResApm AS Apm "
            "FROM TblAdministrativos AS a, TblDepartamentos AS b, TblResponsables AS c "
            "WHERE a.DepCod = b.DepCod AND a.ResId = c.ResId"));
        if (c.Siguiente()) {
            CodigoEstablecimiento = c.Texto(QStringLiteral("Cod"));
            NombreDepartamento = c.Texto(QStringLiteral("Sed"));
            RedSalud = c.Texto(QStringLiteral("Red"));
            MunicipioEstablecimiento = c.Texto(QStringLiteral("Mun"));
            ClaseEstablecimiento = c.Texto(QStringLiteral("Cla"));
            NombreEstablecimiento = c.Texto(QStringLiteral("Est"));
            DireccionEstablecimiento = c.Texto(QStringLiteral("Dcn"));
            TelefonoEstablecimiento = c.Texto(QStringLiteral("Tel"));
            TipoEstablecimiento = c.Texto(QStringLiteral("Tip"));
            NivelEstablecimiento = c.Texto(QStringLiteral("Niv"));
            MesesMaximo = c.Texto(QStringLiteral("NMa"));
            MesesMinimo = c.Texto(QStringLiteral("NMi"));
            NombreResponsable = c.Texto(QStringLiteral("Nom")) + QLatin1Char(' ') + c.Texto(QStringLiteral("Ape")) +
                                QLatin1Char(' ') + c.Texto(QStringLiteral("Apm"));
        }
    } catch (const ErrorBaseDatos&) {
        // The values loaded at login stay.
    }
    try {
        Consulta c = con.Consultar(QStringLiteral("SELECT a.DsrNom AS Nom, a.DsrApe AS Ape, a.DsrApm AS Apm "
                                                  "FROM TblDispensadores AS a, TblUsuarios AS b "
                                                  "WHERE a.DsrId = b.DsrId AND b.UsuId = ?"),
                                   {UsuarioActual});
        NombreDispensadorUsuario = c.Siguiente() ? c.Texto(QStringLiteral("Nom")) + QLatin1Char(' ') +
                                                       c.Texto(QStringLiteral("Ape")) + QLatin1Char(' ') +
                                                       c.Texto(QStringLiteral("Apm"))
                                                 : QString();
    } catch (const ErrorBaseDatos&) {
    }
}

// ---------------------------------------------------------------- query writer

Libro LlenarReporteConsulta(Conexion& conexion, const PeticionReporte& p) {
    ConValores valores(p.valores ? &*p.valores : valoresEnUso, tituloEnUso);
    const int filaInicial = p.filaInicial;
    const bool datos = p.datos;
    const DisenoReporte* diseno = BuscarDisenoConsulta(p.clave);
    ResultadoConsulta datosConsulta;
    if (datos) datosConsulta = LeerConsulta(conexion, p.sql, p.parametros);
    // The rows made are those of the data written; without data the count the window left.
    const int n = datos ? static_cast<int>(datosConsulta.filas.size()) : NumeroRegistros;
    const int columnas = std::max(datosConsulta.columnas, 1);

    Libro libro;
    // The request's own titles and hidden columns, else the layout's.
    const bool propios = !p.titulosColumnas.isEmpty();
    const QStringList* titulos = propios ? &p.titulosColumnas : diseno ? &diseno->titulosColumnas : nullptr;
    const std::vector<int>* ocultas = propios ? &p.ocultas : diseno ? &diseno->ocultas : nullptr;
    // The statement's own columns that the template keeps hidden.
    if (ocultas)
        for (const int c : *ocultas) libro.OcultarColumna(c);
    const auto titulosHoja = TitulosConsulta(libro, p.clave, titulos, datosConsulta.nombres);
    PrepararPlantilla(libro, diseno, p.plantilla, filaInicial, filaInicial - 1, titulosHoja, datosConsulta.columnas);
    if (p.encabezado && diseno) EscribirEncabezado(libro, *diseno);
    if (datos) {
        if (n >= 3) libro.InsertarFilas(filaInicial + 1, n - 2);
        libro.PegarBloque(filaInicial, 1, std::move(datosConsulta.filas));
        TiparColumnas(libro, filaInicial, filaInicial + n - 1, ColumnasHasta(columnas));
        FormatearFechas(libro, filaInicial, filaInicial + n - 1, columnas);
    }
    if (n == 1) libro.EliminarFilas(filaInicial + 1);
    AjustarHoja(libro, filaInicial - 1, filaInicial + std::max(n, 2) - 1, columnas, p.proteger);
    if (!p.nota.isEmpty()) {
        libro.InsertarFilas(filaInicial - 1);
        const int columna = libro.PrimeraColumnaVisible();
        libro.EscribirTexto(filaInicial - 1, columna, p.nota);
        EstiloCelda nota;
        nota.negrita = true;
        libro.FijarEstilo(filaInicial - 1, columna, nota);
    }
    return libro;
}

void ExportarReporteConsulta(const PeticionReporte& peticion) {
    LimpiezaEncabezado limpieza;
    ConValores valores(peticion.valores ? &*peticion.valores : nullptr, nullptr);
    ProgresoExportacion progreso;
    RecargarValoresEncabezado();
    Libro libro;
    try {
        libro = LlenarReporteConsulta(AbrirConexion(), peticion);
    } catch (const std::exception&) {
        progreso.Cerrar();
        MostrarMensajeError(kErrorPreparar);
        return;
    }
    Mostrar(std::move(libro), progreso);
}

// ---------------------------------------------------------------- grid writer

Libro LlenarReporteGrilla(const Grilla& grilla, const QString& plantilla, int filaInicial, bool encabezado,
                          const QString& clave, bool proteger, int* filaFinal) {
    const DisenoReporte* diseno = BuscarDisenoGrilla(clave);
    const bool generica = clave == QLatin1String("OtrRep");
    const int filasGrilla = grilla.Rows();
    const int datos = std::max(0, filasGrilla - 1);

    // Column layout: the key's pairs; the generic export copies every column the grid shows.
    std::vector<std::pair<int, int>> columnas;
    if (generica) {
        for (int g : ColumnasVisiblesGrilla(grilla)) columnas.emplace_back(g, static_cast<int>(columnas.size()) + 1);
    } else if (diseno) {
        columnas = diseno->columnas;
    }
    int columnasHoja = 0;
    std::vector<std::pair<int, QString>> titulos;
    Libro libro;
    // The layout names the grid columns its template prints; the generic export leaves out
    // those the grid hides (its ids and other internal fields).
    auto copiada = [&](int g) { return g < grilla.Cols(); };
    // A hidden grid column with no value in any row is a spacer the layout prints empty (its
    // totals' label stands there), untitled.
    auto vacia = [&](int g) {
        for (int f = 1; f < filasGrilla; ++f)
            if (!grilla.TextMatrix(f, g).trimmed().isEmpty()) return false;
        return true;
    };
    for (const auto& [g, s] : columnas) {
        columnasHoja = std::max(columnasHoja, s);
        const bool oculta = copiada(g) && grilla.isColumnHidden(g);
        const bool separador = oculta && !generica && vacia(g);
        // A column the grid hides (an id, a field the window keeps for itself) stays hidden.
        if (oculta && !separador) libro.OcultarColumna(s);
        // The generic export writes its 30 titles as header cells; those beyond come from the grid.
        if (generica && s <= TamanoParametrosReporte) continue;
        if (copiada(g)) titulos.emplace_back(s, separador ? QString() : CeldaGrilla(grilla, 0, g));
    }

    // The sheet columns the layout keeps hidden (a grid's hidden id copied where the
    // template has no room for it).
    if (diseno)
        for (const int c : diseno->ocultas) libro.OcultarColumna(c);
    PrepararPlantilla(libro, diseno, plantilla, filaInicial, filaInicial - 1, titulos, columnasHoja);
    if (generica) {
        for (int c = 1; c <= std::max(columnasHoja, TamanoParametrosReporte); ++c)
            libro.FijarEstilo(filaInicial - 1, c, EstiloTituloColumna());
        EstiloCelda e;
        e.negrita = true;
        e.tamano = 12;
        libro.FijarEstilo(2, 1, e);
    }
    if (encabezado && diseno && diseno->conEncabezado) EscribirEncabezado(libro, *diseno);

    // Row making; the generic export lets the user stop a long export at its thresholds.
    int filaParada = 0;
    if (generica) {
        for (const auto& [i, texto] : PreguntasExportacion()) {
            if (i > filasGrilla - 1) break;
            const QString pregunta = QString::fromUtf8(texto) + QString::number(datos) +
                                     QStringLiteral(") registros.\n\n¿desea continuar exportando más registros?");
            if (!MostrarMensajePregunta(pregunta, QStringLiteral("Que"))) {
                filaParada = i;
                break;
            }
        }
    }
    const int aInsertar = filaParada ? filaParada - 3 : datos - 2;
    if (aInsertar > 0) libro.InsertarFilas(filaInicial + 1, aInsertar);

    int fila = filaInicial;
    for (int i = 1; i <= filasGrilla - 1; ++i) {
        if (i == filaParada) break;
        for (const auto& [g, s] : columnas)
            if (copiada(g)) libro.EscribirTexto(fila, s, grilla.TextMatrix(i, g));
        ++fila;
    }
    {
        std::vector<int> hoja;
        for (const auto& [g, s] : columnas) hoja.push_back(s);
        TiparColumnas(libro, filaInicial, fila - 1, hoja);
    }
    if (filasGrilla == 2) libro.EliminarFilas(fila);
    if (filaFinal) *filaFinal = fila;
    const int copiadas = fila - filaInicial;
    AjustarHoja(libro, filaInicial - 1, filaInicial + std::max(copiadas, 2) - 1,
                std::max(columnasHoja, generica ? std::min<int>(static_cast<int>(columnas.size()), TamanoParametrosReporte) : 0),
                proteger);
    return libro;
}

int ExportarReporteGrilla(const Grilla& grilla, const QString& plantilla, int filaInicial, bool encabezado,
                          const QString& clave, bool proteger) {
    LimpiezaEncabezado limpieza;
    ProgresoExportacion progreso;
    RecargarValoresEncabezado();
    int filaFinal = filaInicial;
    Libro libro;
    try {
        libro = LlenarReporteGrilla(grilla, plantilla, filaInicial, encabezado, clave, proteger, &filaFinal);
    } catch (const std::exception&) {
        progreso.Cerrar();
        MostrarMensajeError(kErrorPreparar);
        return filaInicial;
    }
    if (clave == QLatin1String("OtrRep") && !TituloActual().isEmpty()) libro.FijarTitulo(TituloActual());
    Mostrar(std::move(libro), progreso);
    return filaFinal;
}

Libro LlenarReporteGrilla(const Grilla& grilla, const ReporteGrilla& r, int* filaFinal) {
    ConValores valores(&r.valores, &r.titulo);
    return LlenarReporteGrilla(grilla, r.plantilla, r.filaInicial, r.encabezado, r.clave, r.proteger, filaFinal);
}

int ExportarReporteGrilla(const Grilla& grilla, const ReporteGrilla& r) {
    ConValores valores(&r.valores, &r.titulo);
    return ExportarReporteGrilla(grilla, r.plantilla, r.filaInicial, r.encabezado, r.clave, r.proteger);
}

int ExportarReporteGrilla(const Grilla& grilla, const PeticionReporte& p) {
    ConValores valores(p.valores ? &*p.valores : nullptr, nullptr);
    return ExportarReporteGrilla(grilla, p.plantilla, p.filaInicial, p.encabezado, p.clave, p.proteger);
}

// ---------------------------------------------------------------- prescription/receipt

Libro LlenarReporteRecetario(Conexion& conexion, const QString& sql, const QVariantList& parametros,
                             int filaConsulta, const QString& plantilla, const Grilla& grilla, int filaGrilla,
                             int* filaGrillaFinal) {
    const DisenoReporte& diseno = DisenoRecetario();
    ResultadoConsulta consulta = LeerConsulta(conexion, sql, parametros);
    const int n = static_cast<int>(consulta.filas.size());

    Libro libro;
    std::vector<std::pair<int, QString>> titulosGrilla;
    for (const auto& [g, s] : diseno.columnas)
        if (g < grilla.Cols()) titulosGrilla.emplace_back(s, CeldaGrilla(grilla, 0, g));
    PrepararPlantilla(libro, &diseno, plantilla, filaConsulta, filaGrilla - 1, titulosGrilla, 8);
    for (const auto& [c, t] : TitulosConsulta(libro, diseno.clave, &diseno.titulosColumnas, consulta.nombres)) {
        libro.EscribirTexto(filaConsulta - 1, c, t);
        libro.FijarEstilo(filaConsulta - 1, c, EstiloTituloColumna());
    }
    for (int f = filaGrilla; f <= filaGrilla + 1; ++f)
        for (int c = 1; c <= 8; ++c) libro.FijarEstilo(f, c, EstiloDato());
    EscribirEncabezado(libro, diseno);

    // Query block: the dispensed supplies.
    if (n >= 3) libro.InsertarFilas(filaConsulta + 1, n - 2);
    libro.PegarBloque(filaConsulta, 1, std::move(consulta.filas));
    TiparColumnas(libro, filaConsulta, filaConsulta + n - 1, ColumnasHasta(consulta.columnas));
    FormatearFechas(libro, filaConsulta, filaConsulta + n - 1, std::max(consulta.columnas, 1));
    if (n == 1) libro.EliminarFilas(filaConsulta + 1);

    // Grid block: the services or diagnoses attended.
    const int filas = grilla.Rows();
    if (filas - 3 > 0) libro.InsertarFilas(filaGrilla + 1, filas - 3);
    int fila = filaGrilla;
    for (int i = 1; i <= filas - 1; ++i) {
        for (const auto& [g, s] : diseno.columnas)
            if (g < grilla.Cols()) libro.EscribirTexto(fila, s, grilla.TextMatrix(i, g));
        ++fila;
    }
    {
        std::vector<int> hoja;
        for (const auto& [g, s] : diseno.columnas) hoja.push_back(s);
        TiparColumnas(libro, filaGrilla, fila - 1, hoja);
    }
    if (filas == 2) libro.EliminarFilas(fila);
    if (filaGrillaFinal) *filaGrillaFinal = fila;
    // The name of a service or diagnosis runs over the sheet columns the block leaves
    // between it and the marks (B to E), its title included.
    // An empty grid leaves both prepared rows.
    const int ultima = filas <= 1 ? filaGrilla + 1 : fila - 1;
    for (int f = filaGrilla - 1; f <= ultima; ++f) libro.Combinar({f, 2, f, 5});

    AjustarHoja(libro, filaGrilla - 1, libro.UltimaFila(), 8, false);
    libro.Proteger(false);
    return libro;
}

int ExportarReporteRecetario(const QString& sql, int filaConsulta, const QString& plantilla, const Grilla& grilla,
                             int filaGrilla, const QVariantList& parametros) {
    LimpiezaEncabezado limpieza;
    ProgresoExportacion progreso;
    RecargarValoresEncabezado();
    int filaFinal = filaGrilla;
    Libro libro;
    try {
        libro = LlenarReporteRecetario(AbrirConexion(), sql, parametros, filaConsulta, plantilla, grilla, filaGrilla,
                                       &filaFinal);
    } catch (const std::exception&) {
        progreso.Cerrar();
        MostrarMensajeError(kErrorPreparar);
        return filaGrilla;
    }
    Mostrar(std::move(libro), progreso);
    return filaFinal;
}

int ExportarReporteRecetario(const QString& sql, int filaConsulta, const QString& plantilla, const Grilla& grilla,
                             int filaGrilla, const QVariantList& parametros, const ValoresEncabezado& valores) {
    ConValores con(&valores, nullptr);
    return ExportarReporteRecetario(sql, filaConsulta, plantilla, grilla, filaGrilla, parametros);
}

// ---------------------------------------------------------------- graphs

Libro LlenarGrafica(const Grilla& grilla, const QString& plantilla, int fila, const QString& clave, bool proteger) {
    const DisenoGrafica* diseno = BuscarDisenoGrafica(clave);
    const int filas = grilla.Rows();
    const int datos = std::max(0, filas - 1);
    Libro libro;
    libro.FijarTitulo(diseno ? diseno->titulo : NombrePlantilla(plantilla));
    if (!diseno) {
        if (proteger) libro.Proteger(true);
        return libro;
    }

    // Column headings above the first data row, from the grid's titles.
    std::vector<std::pair<int, QString>> titulos;
    for (const auto& [g, s] : diseno->columnas) titulos.emplace_back(s, CeldaGrilla(grilla, 0, g));
    if (diseno->porcentajes) {
        titulos.emplace_back(2, CeldaGrilla(grilla, 0, 3));
        titulos.emplace_back(3, CeldaGrilla(grilla, 0, 4));
    }
    int ultimaColumna = 0;
    for (const auto& [s, t] : titulos) ultimaColumna = std::max(ultimaColumna, s);
    PrepararPlantilla(libro, nullptr, plantilla, fila, fila - 1, titulos, ultimaColumna, false);
    libro.FijarTitulo(diseno->titulo);

    if (diseno->porcentajes && datos - 2 > 0) libro.InsertarFilas(fila + 1, datos - 2);
    for (int i = 1; i <= filas - 1; ++i) {
        const int f = fila + i - 1;
        for (const auto& [g, s] : diseno->columnas)
            if (g < grilla.Cols()) libro.EscribirTexto(f, s, grilla.TextMatrix(i, g));
        if (diseno->porcentajes) {
            double seleccionados = 0, usados = 0, noUsados = 0;
            Libro::LeerNumero(CeldaGrilla(grilla, i, 2), &seleccionados);
            Libro::LeerNumero(CeldaGrilla(grilla, i, 3), &usados);
            Libro::LeerNumero(CeldaGrilla(grilla, i, 4), &noUsados);
            const bool vacio = seleccionados == 0;
            libro.EscribirNumero(f, 2, vacio ? 0 : usados / (seleccionados / 100) / 100);
            libro.EscribirNumero(f, 3, vacio ? 0 : noUsados / (seleccionados / 100) / 100);
            for (int c = 2; c <= 3; ++c) {
                EstiloCelda e = libro.Estilo(f, c);
                e.formato = QStringLiteral("0.000");
                libro.FijarEstilo(f, c, e);
            }
        }
    }

    {
        std::vector<int> hoja;
        for (const auto& [g, s] : diseno->columnas) hoja.push_back(s);
        TiparColumnas(libro, fila, fila + datos - 1, hoja);
    }
    // Every written row in the data style of the two prepared ones.
    for (int f = fila + 2; f <= fila + datos - 1; ++f)
        for (int c = 1; c <= ultimaColumna; ++c) {
            EstiloCelda e = libro.Estilo(f, c);
            if (e.bordes) continue;
            e.bordes = true;
            libro.FijarEstilo(f, c, e);
        }

    // The chart over what was written.
    GraficaLibro g;
    g.titulo = diseno->titulo;
    g.tipo = diseno->lineas ? GraficaLibro::Tipo::Lineas : GraficaLibro::Tipo::Columnas;
    g.fila = fila;
    g.columna = ultimaColumna + 2;
    const int ultimaFila = fila + std::max(datos, 1) - 1;
    if (diseno->seriesPorFila) {
        const int primera = ultimaColumna - 11;  // the twelve months
        g.categorias = {fila - 1, primera, fila - 1, ultimaColumna};
        for (int f = fila; f <= ultimaFila; ++f) g.series.push_back({libro.Texto(f, 1), {f, primera, f, ultimaColumna}});
    } else {
        g.categorias = {fila, 1, ultimaFila, 1};
        for (const auto& [s, t] : titulos)
            if (s > 1) g.series.push_back({t, {fila, s, ultimaFila, s}});
        std::sort(g.series.begin(), g.series.end(),
                  [](const SerieGrafica& a, const SerieGrafica& b) { return a.valores.columna1 < b.valores.columna1; });
    }
    if (datos > 0) libro.FijarGrafica(g);
    AjustarHoja(libro, fila - 1, ultimaFila, ultimaColumna, proteger);
    libro.Pagina().horizontal = true;
    return libro;
}

void ExportarGrafica(const Grilla& grilla, const QString& plantilla, int fila, bool, const QString& clave,
                     bool proteger) {
    LimpiezaEncabezado limpieza;
    ProgresoExportacion progreso;
    RecargarValoresEncabezado();
    Libro libro;
    try {
        libro = LlenarGrafica(grilla, plantilla, fila, clave, proteger);
    } catch (const std::exception&) {
        progreso.Cerrar();
        MostrarMensajeError(QStringLiteral(
            "No se pudo preparar esta gráfica, por favor cancele la ventana y vuelva a intentarlo."));
        return;
    }
    Mostrar(std::move(libro), progreso);
}

Libro LlenarGrafica(const Grilla& grilla, const ReporteGrilla& r) {
    ConValores valores(&r.valores, &r.titulo);
    return LlenarGrafica(grilla, r.plantilla, r.filaInicial, r.clave, r.proteger);
}

void ExportarGrafica(const Grilla& grilla, const ReporteGrilla& r) {
    ConValores valores(&r.valores, &r.titulo);
    ExportarGrafica(grilla, r.plantilla, r.filaInicial, r.encabezado, r.clave, r.proteger);
}

// ---------------------------------------------------------------- F5 export of any grid

void ExportarGrilla(const Grilla& grilla, const QString& titulo) {
    const int n = std::max(0, grilla.Rows() - 1);
    QString sufijo = QStringLiteral(") registros.");
    QString tipo = QStringLiteral("Que");
    if (n > 600) {
        tipo = QStringLiteral("Exc");
        if (n < 1000) sufijo = QStringLiteral(") registros. Exportarlos tomaría de 2 a 5 minutos.");
        else if (n < 3000) sufijo = QStringLiteral(") registros. Exportarlos tomaría de 5 a 10 minutos.");
        else if (n < 5000) sufijo = QStringLiteral(") registros. Exportarlos tomaría de 8 a 12 minutos.");
        else if (n < 10000) sufijo = QStringLiteral(") registros. Exportarlos tomaría de 10 a 15 minutos.");
        else sufijo = QStringLiteral(") registros. Exportarlos tomaría más de 15 minutos.");
    }
    const QString pregunta = QStringLiteral("Esta grilla contiene (") + QString::number(n) + sufijo +
                             QStringLiteral("\n\n¿desea exportar estos registros a Excel?");
    if (!MostrarMensajePregunta(pregunta, tipo)) return;
    ReporteGrilla r{QStringLiteral("\\Reportes\\OtrRep.kvx"), 5, true, QStringLiteral("OtrRep"), false, {}, titulo};
    const std::vector<int> visibles = ColumnasVisiblesGrilla(grilla);
    for (std::size_t k = 0; k < visibles.size() && k < r.valores.size(); ++k) r.valores[k] = CeldaGrilla(grilla, 0, visibles[k]);
    ExportarReporteGrilla(grilla, r);
}

// ---------------------------------------------------------------- the shown workbook

std::shared_ptr<const Libro> UltimoLibro() { return Ultimo(); }

ConsultaEscrita UltimaConsultaEscrita() { return UltimaConsulta(); }

bool GuardarLibroComo(const Libro& libro) {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString nombre = libro.Titulo();
    nombre.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("-"));
    QString ruta = ObtenerDialogos().GuardarArchivo(QStringLiteral("Guardar libro de Excel"),
                                                    QStringLiteral("Libro de Excel (*.xlsx)"),
                                                    QDir(carpeta).filePath(nombre + QStringLiteral(".xlsx")));
    if (ruta.isEmpty()) return false;
    if (!ruta.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) ruta += QStringLiteral(".xlsx");
    QString error;
    if (!GuardarLibroXlsx(libro, ruta, ClaveProteccionLibros(), &error)) {
        MostrarMensajeError(QStringLiteral("No se pudo guardar el libro en:\n") + QDir::toNativeSeparators(ruta) +
                            QStringLiteral("\n") + error);
        return false;
    }
    MostrarMensajeInformacion(QStringLiteral("El libro se guardó en:\n") + QDir::toNativeSeparators(ruta));
    return true;
}

} // namespace pluva
