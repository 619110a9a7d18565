#include "storage/cubo_movimientos.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/combos_dominio.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "platform/libro_xlsx.h"

namespace pluva {

namespace {

// The quantity column of each class.
QString ColumnaClase(int clase) {
    switch (clase) {
    case 2: return QStringLiteral("MovPos");
    case 3: return QStringLiteral("MovSal");
    case 4: return QStringLiteral("MovNeg");
    default: return QStringLiteral("MovEnt");
    }
}

// The item positions of one row on an axis, outer level first; -1 beyond its levels.
using Tupla = std::array<int, kCamposCubo>;

struct HashTupla {
    size_t operator()(const Tupla& t) const noexcept {
        size_t h = 1469598103934665603ull;
        for (int v : t) {
            h ^= static_cast<size_t>(static_cast<unsigned>(v));
            h *= 1099511628211ull;
        }
        return h;
    }
};

struct HashTexto {
    size_t operator()(const QString& s) const noexcept { return qHash(s); }
};

struct Suma {
    double cantidad = 0;
    double total = 0;
    bool hay = false;  // a row was added (a sum of 0 still shows)
};

// The items of one field in display order, and each row's item index.
struct Elementos {
    std::vector<QString> valores;    // by index
    std::vector<int> orden;          // index -> position in display order
    std::vector<int> porFila;        // row -> index
};

// Indices by first appearance. The rows come grouped by supply, year, month and cost, so a
// row mostly repeats the item of the one before it: that is tried before the map.
template <class Valor, class Mapa, class Leer, class Texto>
void IndexarElementos(const std::vector<FilaCubo>& filas, Elementos& e, Leer leer, Texto texto) {
    Mapa indices;
    const Valor* anterior = nullptr;
    int indiceAnterior = -1;
    for (size_t i = 0; i < filas.size(); ++i) {
        const Valor& v = leer(filas[i]);
        if (!anterior || !(*anterior == v)) {
            auto it = indices.find(v);
            if (it == indices.end()) {
                it = indices.insert({v, static_cast<int>(e.valores.size())}).first;
                e.valores.push_back(texto(v));
            }
            indiceAnterior = it->second;
            anterior = &v;
        }
        e.porFila[i] = indiceAnterior;
    }
}

// The same for a whole-number field (year, quarter, month): a table by value when their
// span is small, as it is.
void IndexarEnteros(const std::vector<FilaCubo>& filas, Elementos& e, int FilaCubo::*campo) {
    const auto numero = [](int v) { return QString::number(v); };
    if (filas.empty()) return;
    int menor = filas.front().*campo, mayor = menor;
    for (const FilaCubo& f : filas) {
        menor = std::min(menor, f.*campo);
        mayor = std::max(mayor, f.*campo);
    }
    if (static_cast<qint64>(mayor) - menor >= (1 << 16)) {
        IndexarElementos<int, std::unordered_map<int, int>>(
            filas, e, [campo](const FilaCubo& f) -> const int& { return f.*campo; }, numero);
        return;
    }
    std::vector<int> indices(static_cast<size_t>(mayor - menor) + 1, -1);
    for (size_t i = 0; i < filas.size(); ++i) {
        const int v = filas[i].*campo;
        int& indice = indices[static_cast<size_t>(v - menor)];
        if (indice < 0) {
            indice = static_cast<int>(e.valores.size());
            e.valores.push_back(numero(v));
        }
        e.porFila[i] = indice;
    }
}

Elementos ElementosCampo(const std::vector<FilaCubo>& filas, CampoCubo campo) {
    Elementos e;
    e.porFila.resize(filas.size());
    const auto mismo = [](const QString& v) { return v; };
    switch (campo) {
    case CampoCubo::Suministros:
        IndexarElementos<QString, std::unordered_map<QString, int, HashTexto>>(
            filas, e, [](const FilaCubo& f) -> const QString& { return f.suministro; }, mismo);
        break;
    case CampoCubo::Costo:
        IndexarElementos<QString, std::unordered_map<QString, int, HashTexto>>(
            filas, e, [](const FilaCubo& f) -> const QString& { return f.costo; }, mismo);
        break;
    case CampoCubo::Anio: IndexarEnteros(filas, e, &FilaCubo::anio); break;
    case CampoCubo::Trimestre: IndexarEnteros(filas, e, &FilaCubo::trimestre); break;
    case CampoCubo::Mes: IndexarEnteros(filas, e, &FilaCubo::mes); break;
    }
    std::vector<int> posiciones(e.valores.size());
    for (size_t i = 0; i < posiciones.size(); ++i) posiciones[i] = static_cast<int>(i);
    if (campo == CampoCubo::Suministros) {
        QCollator colador{QLocale(QLocale::Spanish)};
        std::sort(posiciones.begin(), posiciones.end(),
                  [&](int a, int b) { return colador.compare(e.valores[a], e.valores[b]) < 0; });
    } else {
        // By value, then by text (two costs written apart, "2.5" and "2.50", stay apart).
        std::vector<double> numeros(e.valores.size());
        for (size_t i = 0; i < numeros.size(); ++i) numeros[i] = Val(e.valores[i]);
        std::sort(posiciones.begin(), posiciones.end(), [&](int a, int b) {
            if (numeros[a] != numeros[b]) return numeros[a] < numeros[b];
            return e.valores[a] < e.valores[b];
        });
    }
    e.orden.assign(e.valores.size(), 0);
    for (size_t p = 0; p < posiciones.size(); ++p) e.orden[posiciones[p]] = static_cast<int>(p);
    return e;
}

// One entry of an axis: a prefix of the levels (item positions), how many levels it
// fixes, and whether it is a data entry (all levels), a subtotal or the grand total.
struct Entrada {
    Tupla prefijo{};
    int nivel = 0;
    VistaCubo::Tipo tipo = VistaCubo::Tipo::Dato;
};

// An axis: its entries, the data entry of every row, and for every data entry the entries
// that sum it by the number of levels they fix (itself at `niveles`, its subtotals, the
// grand total at 0).
struct Eje {
    std::vector<Entrada> entradas;
    std::vector<int> entradaPorFila;
    std::vector<std::array<int, kCamposCubo + 1>> sumanEn;  // by entry (data entries only)
};

// The entries of an axis with `niveles` levels from each row's full tuple: the distinct
// tuples in order, each group followed by its subtotal, the grand total last.
Eje ConstruirEje(const std::vector<Tupla>& tuplaPorFila, int niveles, const Tupla& elementosPorNivel) {
    Eje eje;
    std::vector<Entrada>& r = eje.entradas;
    if (niveles == 0) {
        r.push_back({{}, 0, VistaCubo::Tipo::Total});
        eje.entradaPorFila.assign(tuplaPorFila.size(), 0);
        eje.sumanEn.assign(1, {});
        return eje;
    }
    // The distinct tuples, each row's one: found in a table of every possible tuple when
    // there are few (the product of the levels' items), else in a hash.
    std::vector<Tupla> distintas;
    std::vector<int> idPorFila(tuplaPorFila.size());
    qint64 posibles = 1;
    for (int k = 0; k < niveles && posibles <= (1 << 22); ++k) posibles *= std::max(elementosPorNivel[k], 1);
    if (posibles <= std::max<qint64>(1 << 16, 4 * static_cast<qint64>(tuplaPorFila.size()))) {
        std::vector<int> ids(static_cast<size_t>(posibles), -1);
        for (size_t i = 0; i < tuplaPorFila.size(); ++i) {
            const Tupla& t = tuplaPorFila[i];
            qint64 clave = 0;
            for (int k = 0; k < niveles; ++k) clave = clave * std::max(elementosPorNivel[k], 1) + t[k];
            int& id = ids[static_cast<size_t>(clave)];
            if (id < 0) {
                id = static_cast<int>(distintas.size());
                distintas.push_back(t);
            }
            idPorFila[i] = id;
        }
    } else {
        std::unordered_map<Tupla, int, HashTupla> ids;
        for (size_t i = 0; i < tuplaPorFila.size(); ++i) {
            if (i > 0 && tuplaPorFila[i] == tuplaPorFila[i - 1]) {  // the rows come grouped
                idPorFila[i] = idPorFila[i - 1];
                continue;
            }
            const auto [it, nueva] = ids.try_emplace(tuplaPorFila[i], static_cast<int>(distintas.size()));
            if (nueva) distintas.push_back(tuplaPorFila[i]);
            idPorFila[i] = it->second;
        }
    }
    std::vector<int> orden(distintas.size());
    for (size_t i = 0; i < orden.size(); ++i) orden[i] = static_cast<int>(i);
    std::sort(orden.begin(), orden.end(), [&](int a, int b) { return distintas[a] < distintas[b]; });

    auto prefijoIgual = [](const Tupla& a, const Tupla& b, int k) {
        for (int i = 0; i < k; ++i)
            if (a[i] != b[i]) return false;
        return true;
    };
    auto subtotal = [&](const Tupla& t, int k) {
        Entrada e;
        e.prefijo.fill(-1);
        for (int i = 0; i < k; ++i) e.prefijo[i] = t[i];
        e.nivel = k;
        e.tipo = VistaCubo::Tipo::Subtotal;
        r.push_back(e);
    };
    std::vector<int> entradaPorId(distintas.size());
    for (size_t i = 0; i < orden.size(); ++i) {
        const Tupla& t = distintas[orden[i]];
        if (i > 0)
            for (int k = niveles - 1; k >= 1; --k)
                if (!prefijoIgual(distintas[orden[i - 1]], t, k)) subtotal(distintas[orden[i - 1]], k);
        entradaPorId[orden[i]] = static_cast<int>(r.size());
        Entrada e;
        e.prefijo = t;
        e.nivel = niveles;
        r.push_back(e);
    }
    if (!orden.empty())
        for (int k = niveles - 1; k >= 1; --k) subtotal(distintas[orden.back()], k);
    Entrada total;
    total.prefijo.fill(-1);
    total.tipo = VistaCubo::Tipo::Total;
    r.push_back(total);

    eje.entradaPorFila.resize(tuplaPorFila.size());
    for (size_t i = 0; i < tuplaPorFila.size(); ++i) eje.entradaPorFila[i] = entradaPorId[idPorFila[i]];
    // A group's subtotals follow its last data entry: walking back, the subtotal last met
    // at each level is the one of the data entries reached.
    eje.sumanEn.assign(r.size(), {});
    std::array<int, kCamposCubo + 1> pendiente{};
    const int indiceTotal = static_cast<int>(r.size()) - 1;
    for (int e = indiceTotal - 1; e >= 0; --e) {
        if (r[e].tipo == VistaCubo::Tipo::Subtotal) {
            pendiente[r[e].nivel] = e;
            continue;
        }
        auto& en = eje.sumanEn[e];
        en[0] = indiceTotal;
        for (int k = 1; k < niveles; ++k) en[k] = pendiente[k];
        en[niveles] = e;
    }
    return eje;
}

// The whole digits of `n` with a comma every three, then `decimales` digits of `fraccion`
// after a point; "-" first when asked.
QString Escribir(qint64 n, qint64 fraccion, int decimales, bool negativo) {
    char cifras[20];
    int enteras = 0;
    for (; n > 0 || enteras == 0; n /= 10) cifras[enteras++] = static_cast<char>('0' + n % 10);
    const int largo = (negativo ? 1 : 0) + enteras + (enteras - 1) / 3 + (decimales > 0 ? decimales + 1 : 0);
    QString r(largo, Qt::Uninitialized);
    QChar* o = r.data();
    if (negativo) *o++ = QLatin1Char('-');
    for (int i = enteras - 1; i >= 0; --i) {
        *o++ = QLatin1Char(cifras[i]);
        if (i > 0 && i % 3 == 0) *o++ = QLatin1Char(',');
    }
    if (decimales > 0) {
        *o++ = QLatin1Char('.');
        QChar* fin = o + decimales;
        for (QChar* p = fin; p != o; fraccion /= 10) *--p = QLatin1Char(static_cast<char>('0' + fraccion % 10));
    }
    return r;
}

// "###,##0" with `decimales` decimals: the digits of the fixed notation, a comma every three
// whole digits, "-" unless the value rounds to zero. Written in one piece; the digits are
// worked out here when they are beyond doubt: whole values, and values with two decimals
// whose hundredths lie clearly off a half (then the nearest hundredth of the value and of
// its product by 100 are one); the rest goes through the general conversion.
QString Agrupado(double valor, int decimales) {
    const double absoluto = std::fabs(valor);
    const bool negativo = valor < 0 && std::round(absoluto * std::pow(10.0, decimales)) > 0;
    if (absoluto < 1e15 && absoluto == std::floor(absoluto)) return Escribir(static_cast<qint64>(absoluto), 0, decimales, negativo);
    if (decimales == 2 && absoluto < 1e10) {
        // Below 2^40 the product is within 2^-13 of the exact one.
        const double centesimos = absoluto * 100;
        const double parte = centesimos - std::floor(centesimos);
        if (std::fabs(parte - 0.5) > 1e-3) {
            const auto n = static_cast<qint64>(std::llround(centesimos));
            return Escribir(n / 100, n % 100, 2, negativo);
        }
    }
    const QString texto = QString::number(absoluto, 'f', decimales);
    const qsizetype punto = decimales > 0 ? texto.indexOf(QLatin1Char('.')) : texto.size();
    const qsizetype comas = punto > 0 ? (punto - 1) / 3 : 0;
    if (comas == 0 && !negativo) return texto;
    QString r(texto.size() + comas + (negativo ? 1 : 0), Qt::Uninitialized);
    QChar* o = r.data();
    if (negativo) *o++ = QLatin1Char('-');
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (i > 0 && i < punto && (punto - i) % 3 == 0) *o++ = QLatin1Char(',');
        *o++ = texto[i];
    }
    return r;
}

} // namespace

std::vector<OpcionCombo> OpcionesClasesMovimiento(Conexion& db) {
    return LeerOpciones(db, QStringLiteral("Id"), QStringLiteral("Tip"),
                        QStringLiteral("SELECT a.ClaNro AS Id, MIN(a.MvsCla) AS Tip FROM TblMovimientos AS a "
                                       "GROUP BY a.ClaNro ORDER BY a.ClaNro ASC"));
}

std::vector<OpcionCombo> OpcionesTiposMovimiento(Conexion& db, int clase) {
    return LeerOpciones(db, QStringLiteral("Id"), QStringLiteral("Tip"),
                        QStringLiteral("SELECT a.MvsId AS Id, a.MvsTip AS Tip FROM TblMovimientos AS a "
                                       "WHERE a.ClaNro = ? ORDER BY a.MvsId ASC"),
                        {clase});
}

// The ledger is read in its stored order: no index holds the unit cost and the quantities
// the cube needs, and through one (SelId > 0 matches them all) every row would cost a page
// read at random; one pass over the table is several times cheaper for any filter here.
Sentencia ConsultaCubo(const FiltroCubo& f) {
    const QString q = QStringLiteral("a.") + ColumnaClase(f.clase);
    Sentencia s;
    s.sql = QStringLiteral(
                "SELECT COALESCE(b.SelNom, '') || ', ' || COALESCE(b.SelFof, '') || ', ' || COALESCE(b.SelCon, ''), "
                "CAST(substr(a.MovFch, 1, 4) AS INTEGER) AS Ano, "
                "(CAST(substr(a.MovFch, 6, 2) AS INTEGER) + 2) / 3 AS Tri, "
                "CAST(substr(a.MovFch, 6, 2) AS INTEGER) AS Mes, "
                "a.MovCos AS Uni, SUM(%1) AS Can, SUM(%1 * CAST(a.MovCos AS REAL)) AS Tot, a.SelId AS Sel "
                "FROM TblMovimiento AS a NOT INDEXED INNER JOIN TblSeleccion AS b ON a.SelId = b.SelId "
                "WHERE a.SelId > 0 AND %1 > 0 ")
                .arg(q);
    Condiciones c;
    if (f.clase >= 2 && f.mvsId > 0) c.Fija(QStringLiteral("AND a.MvsId = ? "), {f.mvsId});
    if (f.finId > 0) c.Fija(QStringLiteral("AND a.FinId = ? "), {f.finId});
    if (f.finId == 2) c.Fija(QStringLiteral("AND a.PrgId = ? "), {f.prgId});
    if (f.grupo > 0 && f.grupo < 100)
        c.Fija(QStringLiteral("AND a.SelId IN (SELECT m.SelId FROM TblClasificacion AS m WHERE m.ClaId = ?) "), {f.grupo});
    else if (f.grupo >= 100)
        c.Fija(QStringLiteral("AND b.SelCod IN (SELECT m.MonCod FROM TblMonitoreo AS m WHERE m.MonId = ?) "), {f.grupo});
    c.Fija(QStringLiteral("AND b.SelAct = 1 "));
    Agregar(s, c);
    s.sql += QStringLiteral("GROUP BY a.SelId, Ano, Mes, a.MovCos ORDER BY a.SelId, Ano, Mes, a.MovCos");
    return s;
}

std::vector<FilaCubo> LeerCubo(Conexion& db, const FiltroCubo& filtro) {
    const Sentencia s = ConsultaCubo(filtro);
    std::vector<FilaCubo> r;
    Consulta q = db.Consultar(s.sql, s.parametros);
    // A supply's rows come together: they share its label's text.
    qint64 selId = 0;
    while (q.Siguiente()) {
        FilaCubo f;
        const qint64 sel = q.Entero(7);
        if (r.empty() || sel != selId) {
            f.suministro = q.Texto(0);
            selId = sel;
        } else {
            f.suministro = r.back().suministro;
        }
        f.anio = static_cast<int>(q.Entero(1));
        f.trimestre = static_cast<int>(q.Entero(2));
        f.mes = static_cast<int>(q.Entero(3));
        f.costo = q.Texto(4);
        f.cantidad = q.Real(5);
        f.total = q.Real(6);
        r.push_back(std::move(f));
    }
    return r;
}

QString NombreCampoCubo(CampoCubo campo) {
    switch (campo) {
    case CampoCubo::Suministros: return QStringLiteral("Suministros");
    case CampoCubo::Anio: return QStringLiteral("Año");
    case CampoCubo::Trimestre: return QStringLiteral("Trimestre");
    case CampoCubo::Mes: return QStringLiteral("Mes");
    case CampoCubo::Costo: return QStringLiteral("C./Unitario");
    }
    return {};
}

QString RotularElementoCubo(CampoCubo campo, const QString& valor) {
    switch (campo) {
    case CampoCubo::Trimestre: {
        static const QStringList sufijos{QStringLiteral("er."), QStringLiteral("do."), QStringLiteral("er."),
                                         QStringLiteral("to.")};
        const int t = valor.toInt();
        if (t >= 1 && t <= 4 && valor == QString::number(t)) return valor + sufijos[t - 1];
        return valor;
    }
    case CampoCubo::Mes: {
        const int m = valor.toInt();
        if (m < 1 || m > 12) return valor;
        return QLocale(QLocale::Spanish).monthName(m, QLocale::ShortFormat);
    }
    case CampoCubo::Costo: return valor + QStringLiteral(" Bs.");
    default: return valor;
    }
}

QString NombreMedidaCubo(int medida) {
    return medida == 0 ? QStringLiteral("Cantidad ") : QStringLiteral("C./Total ");
}

QString FormatoMedidaCubo(int medida, double valor) { return Agrupado(valor, medida == 0 ? 0 : 2); }

std::vector<CampoCubo> DisenoCubo::SinUsar() const {
    std::vector<CampoCubo> r;
    for (int i = 0; i < kCamposCubo; ++i) {
        const auto c = static_cast<CampoCubo>(i);
        if (std::find(filas.begin(), filas.end(), c) == filas.end() &&
            std::find(columnas.begin(), columnas.end(), c) == columnas.end())
            r.push_back(c);
    }
    return r;
}

void DisenoCubo::Mover(CampoCubo campo, int eje, int posicion) {
    filas.erase(std::remove(filas.begin(), filas.end(), campo), filas.end());
    columnas.erase(std::remove(columnas.begin(), columnas.end(), campo), columnas.end());
    if (eje != 0 && eje != 1) return;
    std::vector<CampoCubo>& destino = eje == 0 ? filas : columnas;
    posicion = std::clamp(posicion, 0, static_cast<int>(destino.size()));
    destino.insert(destino.begin() + posicion, campo);
}

VistaCubo CalcularCubo(const std::vector<FilaCubo>& filas, const DisenoCubo& diseno) {
    const int nf = static_cast<int>(diseno.filas.size());
    const int nc = static_cast<int>(diseno.columnas.size());
    std::vector<int> medidas;
    if (diseno.cantidad) medidas.push_back(0);
    if (diseno.total) medidas.push_back(1);
    if (medidas.empty()) medidas.push_back(0);
    const int nm = static_cast<int>(medidas.size());

    // Items of the fields in use, by display position.
    std::array<Elementos, kCamposCubo> elementos;
    std::array<bool, kCamposCubo> usado{};
    for (CampoCubo c : diseno.filas) usado[static_cast<int>(c)] = true;
    for (CampoCubo c : diseno.columnas) usado[static_cast<int>(c)] = true;
    for (int i = 0; i < kCamposCubo; ++i)
        if (usado[i]) elementos[i] = ElementosCampo(filas, static_cast<CampoCubo>(i));
    auto posicion = [&](CampoCubo c, size_t fila) {
        const Elementos& e = elementos[static_cast<int>(c)];
        return e.orden[e.porFila[fila]];
    };
    // The position -> value of each field.
    std::array<std::vector<QString>, kCamposCubo> valorEn;
    for (int i = 0; i < kCamposCubo; ++i) {
        if (!usado[i]) continue;
        valorEn[i].resize(elementos[i].valores.size());
        for (size_t k = 0; k < elementos[i].valores.size(); ++k) valorEn[i][elementos[i].orden[k]] = elementos[i].valores[k];
    }

    // Each row's item positions on both axes, then the axes' entries.
    std::vector<Tupla> tuplasFila(filas.size()), tuplasColumna(filas.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        Tupla& tf = tuplasFila[i];
        Tupla& tc = tuplasColumna[i];
        tf.fill(-1);
        tc.fill(-1);
        for (int k = 0; k < nf; ++k) tf[k] = posicion(diseno.filas[k], i);
        for (int k = 0; k < nc; ++k) tc[k] = posicion(diseno.columnas[k], i);
    }
    Tupla itemsFila{}, itemsColumna{};
    for (int k = 0; k < nf; ++k) itemsFila[k] = static_cast<int>(elementos[static_cast<int>(diseno.filas[k])].valores.size());
    for (int k = 0; k < nc; ++k) itemsColumna[k] = static_cast<int>(elementos[static_cast<int>(diseno.columnas[k])].valores.size());
    const Eje ejeF = ConstruirEje(tuplasFila, nf, itemsFila);
    const Eje ejeC = ConstruirEje(tuplasColumna, nc, itemsColumna);
    const std::vector<Entrada>& ejeFilas = ejeF.entradas;
    const std::vector<Entrada>& ejeColumnas = ejeC.entradas;

    // Sums at every pair of a row entry and a column entry: each row adds into its data
    // entries' cell and every subtotal and total cell above it, rows taken in order.
    const size_t anchoSumas = ejeColumnas.size();
    std::vector<Suma> sumas(ejeFilas.size() * anchoSumas);
    for (size_t i = 0; i < filas.size(); ++i) {
        const auto& enFila = ejeF.sumanEn[ejeF.entradaPorFila[i]];
        const auto& enColumna = ejeC.sumanEn[ejeC.entradaPorFila[i]];
        for (int lf = 0; lf <= nf; ++lf) {
            Suma* fila = sumas.data() + static_cast<size_t>(enFila[lf]) * anchoSumas;
            for (int lc = 0; lc <= nc; ++lc) {
                Suma& s = fila[enColumna[lc]];
                s.cantidad += filas[i].cantidad;
                s.total += filas[i].total;
                s.hay = true;
            }
        }
    }

    VistaCubo v;
    v.filasFijas = nc + 1;
    v.columnasFijas = std::max(nf, 1);
    const int columnas = v.columnasFijas + static_cast<int>(ejeColumnas.size()) * nm;
    v.celdas.assign(v.filasFijas + ejeFilas.size(), std::vector<VistaCubo::Celda>(columnas));

    auto rotulo = [&](CampoCubo c, int pos) { return RotularElementoCubo(c, valorEn[static_cast<int>(c)][pos]); };
    // Column titles: one row per column level, the measures in the last fixed row.
    for (size_t j = 0; j < ejeColumnas.size(); ++j) {
        const Entrada& e = ejeColumnas[j];
        const int col = v.columnasFijas + static_cast<int>(j) * nm;
        const Entrada* antes = j > 0 ? &ejeColumnas[j - 1] : nullptr;
        for (int k = 0; k < nc; ++k) {
            QString t;
            if (e.tipo == VistaCubo::Tipo::Dato) {
                // A level's caption where its item starts.
                bool nuevo = !antes || antes->tipo != VistaCubo::Tipo::Dato;
                for (int i = 0; i <= k && !nuevo; ++i) nuevo = antes->prefijo[i] != e.prefijo[i];
                if (nuevo) t = rotulo(diseno.columnas[k], e.prefijo[k]);
            } else if (e.tipo == VistaCubo::Tipo::Subtotal && k == e.nivel - 1) {
                t = rotulo(diseno.columnas[k], e.prefijo[k]) + QStringLiteral(" Total");
            } else if (e.tipo == VistaCubo::Tipo::Total && k == 0) {
                t = QStringLiteral("Total");
            }
            v.celdas[k][col].texto = t;
            v.celdas[k][col].tipo = e.tipo == VistaCubo::Tipo::Dato ? VistaCubo::Tipo::Titulo : e.tipo;
        }
        for (int m = 0; m < nm; ++m) {
            auto& celda = v.celdas[nc][col + m];
            celda.texto = NombreMedidaCubo(medidas[m]);
            celda.tipo = e.tipo == VistaCubo::Tipo::Dato ? VistaCubo::Tipo::Titulo : e.tipo;
        }
    }
    // Row titles of the fixed rows' corner: the row fields' names.
    for (int k = 0; k < nf; ++k) v.celdas[nc][k].texto = NombreCampoCubo(diseno.filas[k]);

    for (size_t i = 0; i < ejeFilas.size(); ++i) {
        const Entrada& e = ejeFilas[i];
        const int fila = v.filasFijas + static_cast<int>(i);
        const Entrada* antes = i > 0 ? &ejeFilas[i - 1] : nullptr;
        for (int k = 0; k < v.columnasFijas; ++k) {
            QString t;
            if (e.tipo == VistaCubo::Tipo::Dato) {
                bool nuevo = !antes || antes->tipo != VistaCubo::Tipo::Dato;
                for (int j = 0; j <= k && !nuevo; ++j) nuevo = antes->prefijo[j] != e.prefijo[j];
                if (nuevo) t = rotulo(diseno.filas[k], e.prefijo[k]);
            } else if (e.tipo == VistaCubo::Tipo::Subtotal && k == e.nivel - 1) {
                t = rotulo(diseno.filas[k], e.prefijo[k]) + QStringLiteral(" Total");
            } else if (e.tipo == VistaCubo::Tipo::Total && k == 0) {
                t = QStringLiteral("Total");
            }
            v.celdas[fila][k].texto = t;
            v.celdas[fila][k].tipo = e.tipo == VistaCubo::Tipo::Dato ? VistaCubo::Tipo::Titulo : e.tipo;
        }
        for (size_t j = 0; j < ejeColumnas.size(); ++j) {
            const Entrada& ec = ejeColumnas[j];
            const Suma& suma = sumas[i * anchoSumas + j];
            const VistaCubo::Tipo tipo = e.tipo == VistaCubo::Tipo::Total || ec.tipo == VistaCubo::Tipo::Total
                                             ? VistaCubo::Tipo::Total
                                         : e.tipo == VistaCubo::Tipo::Subtotal || ec.tipo == VistaCubo::Tipo::Subtotal
                                             ? VistaCubo::Tipo::Subtotal
                                             : VistaCubo::Tipo::Dato;
            for (int m = 0; m < nm; ++m) {
                auto& celda = v.celdas[fila][v.columnasFijas + static_cast<int>(j) * nm + m];
                celda.tipo = tipo;
                celda.medida = medidas[m];
                if (!suma.hay) continue;
                celda.numero = true;
                celda.valor = medidas[m] == 0 ? suma.cantidad : suma.total;
                celda.texto = FormatoMedidaCubo(medidas[m], celda.valor);
            }
        }
    }
    return v;
}

void MostrarCuboEnGrilla(Grilla& grilla, const VistaCubo& vista) {
    const int filas = vista.Filas(), columnas = vista.Columnas();
    grilla.setUpdatesEnabled(false);
    // Emptied, its columns' designed widths forgotten with them; the new widths are given
    // while it has no rows (no title to measure yet), and the grid fits its columns to
    // their titles once, after the last one is written.
    grilla.SetRows(0);
    grilla.SetCols(0);
    grilla.SetFixedRows(vista.filasFijas);
    grilla.SetFixedCols(vista.columnasFijas);
    grilla.SetCols(columnas);
    for (int c = 0; c < columnas; ++c) {
        grilla.SetColWidth(c, c < vista.columnasFijas ? 3600 : 1200);
        // The numbers right-aligned, centred: the alignment of their columns.
        grilla.SetColAlignment(c, c < vista.columnasFijas ? AlinGeneral : AlinDerechaCentro);
    }
    grilla.SetRows(filas);
    {
        // The view is told once, when the grid is shown again, rather than cell by cell.
        const QSignalBlocker callado(grilla.model());
        QFont fuenteNegrita;
        fuenteNegrita.setBold(true);
        for (int f = 0; f < filas; ++f) {
            const std::vector<VistaCubo::Celda>& fila = vista.celdas[f];
            for (int c = 0; c < columnas; ++c) {
                const VistaCubo::Celda& celda = fila[c];
                const bool negrita = celda.tipo == VistaCubo::Tipo::Subtotal || celda.tipo == VistaCubo::Tipo::Total;
                if (f < vista.filasFijas || c < vista.columnasFijas) {
                    // A title: straight into its fixed cell, without fitting the columns.
                    QTableWidgetItem* titulo = grilla.item(f, c);
                    if (!titulo) {
                        if (!celda.texto.isEmpty()) grilla.SetTextMatrix(f, c, celda.texto);
                        if (negrita) grilla.SetCellFontBold(f, c, true);
                        continue;
                    }
                    if (!celda.texto.isEmpty()) titulo->setText(celda.texto);
                    if (negrita) {
                        QFont fuente = titulo->font();
                        fuente.setBold(true);
                        titulo->setFont(fuente);
                    }
                    continue;
                }
                if (celda.texto.isEmpty() && !celda.numero && !negrita) continue;
                // A cell made whole (its text, its column's alignment, bold) before it
                // enters the grid: one change for the grid to take instead of one per look.
                auto* dato = new QTableWidgetItem(celda.texto);
                dato->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (negrita) dato->setFont(fuenteNegrita);
                grilla.setItem(f, c, dato);
            }
        }
    }
    if (columnas > 0) grilla.SetColWidth(0, grilla.ColWidth(0));
    grilla.setUpdatesEnabled(true);
    grilla.viewport()->update();
}

Libro LibroCubo(const VistaCubo& vista) {
    Libro l;
    EstiloCelda titulo;
    titulo.negrita = true;
    titulo.bordes = true;
    titulo.relleno = 0xE0E0E0;
    std::array<EstiloCelda, 2> numero;
    numero[0].formato = QStringLiteral("#,##0");
    numero[1].formato = QStringLiteral("#,##0.00");
    for (auto& e : numero) e.bordes = true;
    std::array<EstiloCelda, 2> numeroTotal = numero;
    for (auto& e : numeroTotal) e.negrita = true;
    for (int f = 0; f < vista.Filas(); ++f)
        for (int c = 0; c < vista.Columnas(); ++c) {
            const VistaCubo::Celda& celda = vista.celdas[f][c];
            const bool fija = f < vista.filasFijas || c < vista.columnasFijas;
            if (celda.numero) {
                l.EscribirNumero(f + 1, c + 1, celda.valor);
                l.FijarEstilo(f + 1, c + 1,
                              celda.tipo == VistaCubo::Tipo::Dato ? numero[celda.medida] : numeroTotal[celda.medida]);
            } else if (fija) {
                if (!celda.texto.isEmpty()) l.EscribirTexto(f + 1, c + 1, celda.texto);
                l.FijarEstilo(f + 1, c + 1, titulo);
            }
        }
    for (int c = 0; c < vista.Columnas(); ++c) l.FijarAnchoColumna(c + 1, c < vista.columnasFijas ? 40 : 14);
    l.Pagina().horizontal = true;
    return l;
}

QString NombreArchivoCubo(const QDate& hoy) {
    return QStringLiteral("Movimiento-Suministros_") + hoy.toString(QStringLiteral("dd-MM-yyyy")) +
           QStringLiteral(".xlsx");
}

bool ExportarCubo(const VistaCubo& vista, const QString& ruta, QString* error) {
    // The writer saves through a scratch file beside the path and moves it over the path
    // only when the workbook is complete.
    return GuardarLibroXlsx(LibroCubo(vista), ruta, QString(), error);
}

} // namespace pluva
