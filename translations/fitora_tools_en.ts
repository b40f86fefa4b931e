<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Screenshots</name>
    <message>
        <source>Спектр выделяет гармоники n = 1 и n = 3; остальные коэффициенты на уровне шума. Ряд Фурье с n = 12 описывает сигнал лучше степенных рядов; по ошибке V рекомендуемый индекс меньше.</source>
        <translation>The spectrum singles out the harmonics n = 1 and n = 3; the other coefficients are at the noise level. The Fourier series with n = 12 describes the signal better than the power series; by the error V the recommended index is smaller.</translation>
    </message>
</context>
</TS>
