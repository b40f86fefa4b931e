<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Approximation</name>
    <message>
        <source>ПРИМЕЧАНИЕ:</source>
        <translation>NOTE:</translation>
    </message>
    <message>
        <source>ВЫВОДЫ:</source>
        <translation>CONCLUSIONS:</translation>
    </message>
    <message>
        <source> [ Текст, вводимый Вами с клавиатуры ... ]</source>
        <translation> [ Text you type on the keyboard ... ]</translation>
    </message>
    <message>
        <source>АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА</source>
        <translation>APPROXIMATION COMPLETED SUCCESSFULLY</translation>
    </message>
    <message>
        <source>АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ</source>
        <translation>APPROXIMATION COMPLETED WITH ERRORS</translation>
    </message>
    <message>
        <source> Значение X в точке ( № = %1 ) слишком приближается к нулю<byte value="xd"/>
 Для выполнения аппроксимации необходимо либо<byte value="xd"/>
 понизить индекс ряда, либо удалить эту точку.</source>
        <extracomment>%1 is the number of the point</extracomment>
        <translation> The X value at point ( No. = %1 ) comes too close to zero<byte value="xd"/>
 To perform the approximation, either<byte value="xd"/>
 lower the series index or delete this point.</translation>
    </message>
    <message>
        <source> Область определения табличной функции содержит значение<byte value="xd"/>
 Х = 0, что абсолютно недопустимо для функций вида %1<byte value="xd"/>
 Заказанная аппроксимация является невыполнимой.</source>
        <translation> The domain of the tabulated function contains the value<byte value="xd"/>
 X = 0, which is absolutely inadmissible for functions of the form %1<byte value="xd"/>
 The requested approximation cannot be performed.</translation>
    </message>
    <message>
        <source> Запрошенный индекс ряда ( %1 ) недопустим.<byte value="xd"/>
 Индекс ряда - целое число от 1 до %2.</source>
        <extracomment>%1 is the index as the user typed it, %2 the highest index allowed</extracomment>
        <translation> The requested series index ( %1 ) is not allowed.<byte value="xd"/>
 The series index is an integer from 1 to %2.</translation>
    </message>
    <message>
        <source> Значение %1 = %2 не представимо в диапазоне чисел (по модулю до 1E4932).<byte value="xd"/>
 Выполнение аппроксимации отменено.</source>
        <extracomment>%1 is the name of a value (A3, Period, or a statistic&apos;s name in the genitive), %2 the value</extracomment>
        <translation> The value of %1 = %2 cannot be represented in the range of numbers (up to 1E4932 in absolute value).<byte value="xd"/>
 The approximation was cancelled.</translation>
    </message>
    <message>
        <source>максимума абсолютной ошибки</source>
        <translation>the maximum absolute error</translation>
    </message>
    <message>
        <source>минимума абсолютной ошибки</source>
        <translation>the minimum absolute error</translation>
    </message>
    <message>
        <source>площади под исходной табличной функцией</source>
        <translation>the area under the original tabulated function</translation>
    </message>
    <message>
        <source>площади под аппроксимирующим рядом</source>
        <translation>the area under the approximating series</translation>
    </message>
    <message>
        <source>площади под функцией ошибок</source>
        <translation>the area under the error function</translation>
    </message>
    <message>
        <source>относительной ошибки</source>
        <translation>the relative error</translation>
    </message>
    <message>
        <source> Для выполнения аппроксимации необходимо<byte value="xd"/>
 отсортировать исходную табличную функцию</source>
        <translation> To perform the approximation, the original<byte value="xd"/>
 tabulated function must be sorted</translation>
    </message>
    <message>
        <source> Метод аппроксимации не выбран.<byte value="xd"/>
 Выберите метод из списка методов аппроксимации.</source>
        <translation> No approximation method is chosen.<byte value="xd"/>
 Choose a method from the list of approximation methods.</translation>
    </message>
    <message>
        <source> Слишком большие значения аргумента табличной функции ( X = %1 ) <byte value="xd"/>
 или значение максимального индекса ряда ( n = %2 )<byte value="xd"/>
 Необходимо понизить индекс до ограничения ( n * X &lt; 100 )</source>
        <extracomment>%1 is the last X of the table, %2 the index</extracomment>
        <translation> The values of the tabulated function&apos;s argument ( X = %1 ) <byte value="xd"/>
 or the highest series index ( n = %2 ) are too large<byte value="xd"/>
 The index must be lowered to meet the limit ( n * X &lt; 100 )</translation>
    </message>
    <message>
        <source>1 / Х</source>
        <translation>1 / X</translation>
    </message>
    <message>
        <source>Ln ( Х )</source>
        <translation>Ln ( X )</translation>
    </message>
    <message>
        <source> Все значения X табличной функции отрицательны, что абсолютно<byte value="xd"/>
 недопустимо для функций вида Ln ( Х )<byte value="xd"/>
 Заказанная аппроксимация является невыполнимой.</source>
        <translation> All X values of the tabulated function are negative, which is absolutely<byte value="xd"/>
 inadmissible for functions of the form Ln ( X )<byte value="xd"/>
 The requested approximation cannot be performed.</translation>
    </message>
    <message>
        <source>АППРОКСИМАЦИЯ. МЕТОД НАИМЕНЬШИХ КВАДРАТОВ. РЯД ВИДА:  F ( X ) = U0 ( X ) + U1 ( X ) + ... + Un ( X )</source>
        <translation>APPROXIMATION. LEAST SQUARES METHOD. SERIES OF THE FORM:  F ( X ) = U0 ( X ) + U1 ( X ) + ... + Un ( X )</translation>
    </message>
    <message>
        <source> Максимальная степень n = %1</source>
        <translation> Highest power n = %1</translation>
    </message>
    <message>
        <source>ВИД ФУНКЦИЙ РЯДА : %1</source>
        <translation>FUNCTIONS OF THE SERIES : %1</translation>
    </message>
    <message>
        <source>КОЭФФИЦИЕНТЫ ПРИ ФУНКЦИЯХ РЯДА : </source>
        <translation>COEFFICIENTS OF THE SERIES FUNCTIONS : </translation>
    </message>
    <message>
        <source>АППРОКСИМАЦИЯ. МЕТОД ФУРЬЕ. РЯД ВИДА:  F ( X ) = U0 ( X ) + U1 ( X ) + ... + Un ( X )</source>
        <translation>APPROXIMATION. FOURIER METHOD. SERIES OF THE FORM:  F ( X ) = U0 ( X ) + U1 ( X ) + ... + Un ( X )</translation>
    </message>
    <message>
        <source>Все точки таблицы имеют одно значение X = %1, период ряда Period = ( X кон - X нач ) равен нулю.</source>
        <translation>All points of the table have the same value X = %1, the series period Period = ( X last - X first ) is zero.</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: %1 ДЕЙСТВИЕ: Аппроксимация отменена.</source>
        <translation>EVENT: %1 ACTION: Approximation cancelled.</translation>
    </message>
    <message>
        <source>    1. ВИД ФУНКЦИЙ РЯДА : %1   где: Period = ( X кон - X нач )</source>
        <translation>    1. FUNCTIONS OF THE SERIES : %1   where: Period = ( X last - X first )</translation>
    </message>
    <message>
        <source>    КОЭФФИЦИЕНТЫ ПРИ ФУНКЦИЯХ ВИДА-1 :</source>
        <translation>    COEFFICIENTS OF THE FUNCTIONS OF FORM 1 :</translation>
    </message>
    <message>
        <source>    2. ВИД ФУНКЦИЙ РЯДА : Un = Cn * SIN( n * ( 2 * Pi / Period )* X  + Pn )   где: Period = ( X кон - X нач )</source>
        <translation>    2. FUNCTIONS OF THE SERIES : Un = Cn * SIN( n * ( 2 * Pi / Period )* X  + Pn )   where: Period = ( X last - X first )</translation>
    </message>
    <message>
        <source>    КОЭФФИЦИЕНТЫ ПРИ ФУНКЦИЯХ ВИДА-2 :</source>
        <translation>    COEFFICIENTS OF THE FUNCTIONS OF FORM 2 :</translation>
    </message>
    <message>
        <source> Запрошенный индекс ряда понижен в связи с<byte value="xd"/>
 ограничениями метода или недостатком точек<byte value="xd"/>
 в исходной табличной функции.</source>
        <translation> The requested series index has been lowered because of<byte value="xd"/>
 the method&apos;s limits or too few points<byte value="xd"/>
 in the original tabulated function.</translation>
    </message>
    <message>
        <source> Запрошенный индекс ряда понижен до уровня<byte value="xd"/>
 интерполяции (см. теорему Котельникова).<byte value="xd"/>
 Чтобы повысить индекс добавьте точки<byte value="xd"/>
 в исходную табличную функцию.</source>
        <translation> The requested series index has been lowered to the level<byte value="xd"/>
 of interpolation (see the Nyquist-Shannon sampling theorem).<byte value="xd"/>
 To raise the index, add points<byte value="xd"/>
 to the original tabulated function.</translation>
    </message>
    <message>
        <source> Критерий метода наименьших квадратов невыполним, так как<byte value="xd"/>
 характер исходных данных и вид функций аппроксимирующего<byte value="xd"/>
 ряда плохо совместимы. Выполнение аппроксимации отменено.</source>
        <translation> The least-squares criterion cannot be met, because<byte value="xd"/>
 the nature of the data and the form of the approximating<byte value="xd"/>
 series&apos; functions are poorly compatible. The approximation was cancelled.</translation>
    </message>
    <message>
        <source>Аварийное завершение. TabFun содержит менее одной точки</source>
        <translation>Abnormal termination. TabFun contains fewer than one point</translation>
    </message>
    <message>
        <source>Число точек в TabFun, требует понизить RqExp до значения: %1</source>
        <translation>The number of points in TabFun requires lowering RqExp to: %1</translation>
    </message>
    <message>
        <source>Запрос RqExp понижен до максимально возможного значения: %1</source>
        <translation>The requested RqExp was lowered to the highest possible value: %1</translation>
    </message>
    <message>
        <source>Оценка числа верных значащих цифр коэффициентов: %1</source>
        <translation>Estimated number of correct significant digits of the coefficients: %1</translation>
    </message>
    <message>
        <source>не определена</source>
        <translation>undetermined</translation>
    </message>
    <message>
        <source>ВНИМАНИЕ: значение %1 = %2 меньше 3.4E-4932 по модулю и хранится с неполной точностью</source>
        <extracomment>%1 is the name of the value (A3), %2 the value</extracomment>
        <translation>WARNING: the value %1 = %2 is below 3.4E-4932 in absolute value and is stored with reduced precision</translation>
    </message>
    <message>
        <source>ВНИМАНИЕ: коэффициенты, превышающие по модулю 1E300, ограничены значением 1E300</source>
        <translation>WARNING: coefficients exceeding 1E300 in absolute value are clipped to 1E300</translation>
    </message>
    <message>
        <source>Различных значений X в таблице: %1. Для ряда с индексом n нужно не меньше n + 1 различных значений X. Наибольший допустимый индекс: %2</source>
        <extracomment>%1 is the count of distinct X, %2 the highest index they allow</extracomment>
        <translation>Distinct X values in the table: %1. A series with index n needs at least n + 1 distinct X values. Highest allowed index: %2</translation>
    </message>
    <message>
        <source>ВНИМАНИЕ: задача плохо обусловлена, верных значащих цифр в коэффициентах меньше 6 (%1)</source>
        <translation>WARNING: the problem is ill-conditioned, the coefficients have fewer than 6 correct significant digits (%1)</translation>
    </message>
    <message>
        <source>Результат не соответствует таблице: выполните аппроксимацию заново</source>
        <translation>The result does not match the table: approximate again</translation>
    </message>
    <message>
        <source>Веса точек: равные</source>
        <translation>Point weights: equal</translation>
    </message>
    <message>
        <source>Веса точек: крайние точки с весом 1/2</source>
        <translation>Point weights: end points with weight 1/2</translation>
    </message>
    <message>
        <source>СТАТИСТИКА:</source>
        <translation>STATISTICS:</translation>
    </message>
    <message>
        <source> 1. Максимум абсолютной ошибки аппроксимации: %1</source>
        <translation> 1. Maximum absolute error of the approximation: %1</translation>
    </message>
    <message>
        <source> 2. Минимум  абсолютной ошибки аппроксимации: %1</source>
        <translation> 2. Minimum absolute error of the approximation: %1</translation>
    </message>
    <message>
        <source> 3.1. Абсолютная площадь под исходной табл.функцией: %1</source>
        <translation> 3.1. Absolute area under the original tab. function: %1</translation>
    </message>
    <message>
        <source> 3.2  Абсолютная площадь под аппроксимирующим рядом: %1</source>
        <translation> 3.2  Absolute area under the approximating series: %1</translation>
    </message>
    <message>
        <source> 3.3. Абсолютная площадь под функцией ошибок: %1</source>
        <translation> 3.3. Absolute area under the error function: %1</translation>
    </message>
    <message>
        <source> 4. Относительная (по площади) ошибка в процентах: %1</source>
        <translation> 4. Relative (by area) error in percent: %1</translation>
    </message>
    <message>
        <source> Чем больше расходятся значения  п.п. 3.1 и 3.2, тем менее пригоден использованный вид ряда.</source>
        <translation> The more the values of items 3.1 and 3.2 differ, the less suitable the chosen form of series is.</translation>
    </message>
    <message>
        <source>АППРОКСИМАЦИЯ НЕ ВЫПОЛНЕНА: %1</source>
        <translation>APPROXIMATION NOT PERFORMED: %1</translation>
    </message>
    <message>
        <source>ВНИМАНИЕ: значения ряда в точках таблицы вычислены с погрешностью округления до %1, статистика ошибок может быть неверной</source>
        <extracomment>%1 is the bound of the rounding</extracomment>
        <translation>WARNING: the series values at the table points are computed with a rounding error of up to %1, the error statistics may be wrong</translation>
    </message>
</context>
<context>
    <name>ApproximationRun</name>
    <message>
        <source> Подбор индекса ряда невыполним: %1.</source>
        <translation> The series index cannot be chosen: %1.</translation>
    </message>
</context>
<context>
    <name>BackgroundWork</name>
    <message>
        <source>Выполняется аппроксимация…</source>
        <translation>Approximating…</translation>
    </message>
    <message>
        <source>Загрузка файла…</source>
        <translation>Loading the file…</translation>
    </message>
    <message>
        <source>Сохранение файла…</source>
        <translation>Saving the file…</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>Недостаточно памяти для выполнения команды.</source>
        <translation>Not enough memory to carry out the command.</translation>
    </message>
    <message>
        <source>Непредвиденная ошибка</source>
        <translation>Unexpected error</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>неизвестный параметр: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>параметр %1 действует только вместе с --fit ФАЙЛ</source>
        <translation>the option %1 works only together with --fit FILE</translation>
    </message>
    <message>
        <source>у параметра %1 нет значения</source>
        <translation>the option %1 has no value</translation>
    </message>
    <message>
        <source>значение %1 должно быть целым числом от %2: %3</source>
        <extracomment>%1 is the option, %2 its lowest value, %3 the value given</extracomment>
        <translation>the value of %1 must be an integer from %2: %3</translation>
    </message>
    <message>
        <source>неизвестный метод: %1 (x, 1/x, exp, ln или fourier)</source>
        <translation>unknown method: %1 (x, 1/x, exp, ln or fourier)</translation>
    </message>
    <message>
        <source>индекс ряда --n должен быть целым числом от 1 до 2147483647: %1</source>
        <translation>the series index --n must be an integer from 1 to 2147483647: %1</translation>
    </message>
    <message>
        <source>веса точек --weights: trapezoid или equal, а не %1</source>
        <translation>point weights --weights: trapezoid or equal, not %1</translation>
    </message>
    <message>
        <source>разделитель --sep: tab, semicolon, newline или один символ, а не %1</source>
        <translation>separator --sep: tab, semicolon, newline or a single character, not %1</translation>
    </message>
    <message>
        <source>формат --format: text, tsv или json, а не %1</source>
        <translation>format --format: text, tsv or json, not %1</translation>
    </message>
    <message>
        <source>--scan ФАЙЛ нужен один метод --method и не нужен --n</source>
        <translation>--scan FILE needs one method --method and no --n</translation>
    </message>
    <message>
        <source>параметры --n-max и --folds действуют только вместе с --scan ФАЙЛ</source>
        <translation>the options --n-max and --folds work only together with --scan FILE</translation>
    </message>
    <message>
        <source>нужны --fit ФАЙЛ, --method и --n</source>
        <translation>--fit FILE, --method and --n are required</translation>
    </message>
    <message>
        <source>это не файл проекта</source>
        <translation>it is not a project file</translation>
    </message>
    <message>
        <source>в нём больше %1 точек</source>
        <translation>it holds more than %1 points</translation>
    </message>
    <message>
        <source>в нём меньше трёх точек</source>
        <translation>it holds fewer than three points</translation>
    </message>
    <message>
        <source>fitora: файл %1 не прочитан: %2</source>
        <extracomment>%1 is the file&apos;s name, %2 the reason</extracomment>
        <translation>fitora: the file %1 was not read: %2</translation>
    </message>
    <message>
        <source>fitora: файл %1 не загружен: %2</source>
        <extracomment>%1 is the file&apos;s name, %2 the reason</extracomment>
        <translation>fitora: the file %1 was not loaded: %2</translation>
    </message>
    <message>
        <source>Пропущены некорректные строки файла: </source>
        <translation>Invalid lines of the file skipped: </translation>
    </message>
    <message>
        <source>Значения, которые не являются числами (взяты как 0): </source>
        <translation>Values that are not numbers (taken as 0): </translation>
    </message>
    <message>
        <source>fitora: в файле %1 прочитано пар чисел X и Y: %2, а нужно не меньше трёх</source>
        <extracomment>%1 is the file&apos;s name, %2 the count of pairs read</extracomment>
        <translation>fitora: pairs of numbers X and Y read from the file %1: %2, but at least three are needed</translation>
    </message>
    <message>
        <source>Метод: %1</source>
        <translation>Method: %1</translation>
    </message>
    <message>
        <source>Максимум абсолютной ошибки аппроксимации</source>
        <translation>Maximum absolute error of the approximation</translation>
    </message>
    <message>
        <source>Минимум абсолютной ошибки аппроксимации</source>
        <translation>Minimum absolute error of the approximation</translation>
    </message>
    <message>
        <source>Абсолютная площадь под исходной табличной функцией</source>
        <translation>Absolute area under the original tabulated function</translation>
    </message>
    <message>
        <source>Абсолютная площадь под аппроксимирующим рядом</source>
        <translation>Absolute area under the approximating series</translation>
    </message>
    <message>
        <source>Абсолютная площадь под функцией ошибок</source>
        <translation>Absolute area under the error function</translation>
    </message>
    <message>
        <source>Относительная (по площади) ошибка в процентах</source>
        <translation>Relative (by area) error in percent</translation>
    </message>
    <message>
        <source>Вид функций ряда:</source>
        <translation>Functions of the series:</translation>
    </message>
    <message>
        <source>Период: </source>
        <translation>Period: </translation>
    </message>
    <message>
        <source>Коэффициенты (n, An, Bn, Cn, Pn):</source>
        <translation>Coefficients (n, An, Bn, Cn, Pn):</translation>
    </message>
    <message>
        <source>Коэффициенты (n, An):</source>
        <translation>Coefficients (n, An):</translation>
    </message>
    <message>
        <source>Статистика:</source>
        <translation>Statistics:</translation>
    </message>
    <message>
        <source>индекс ряда %1 выше уровня интерполяции (см. теорему Котельникова): наибольший допустимый индекс: %2</source>
        <extracomment>%1 is the index asked for, %2 the highest index allowed</extracomment>
        <translation>the series index %1 is above the level of interpolation (see the Nyquist-Shannon sampling theorem): highest allowed index: %2</translation>
    </message>
    <message>
        <source>индекс ряда %1 выше допустимого для метода и числа точек таблицы: наибольший допустимый индекс: %2</source>
        <translation>the series index %1 is above what the method and the table&apos;s number of points allow: highest allowed index: %2</translation>
    </message>
    <message>
        <source>аппроксимация не выполнена</source>
        <translation>approximation not performed</translation>
    </message>
    <message>
        <source>fitora: подбор индекса не выполнен: %1</source>
        <translation>fitora: the index scan was not performed: %1</translation>
    </message>
    <message>
        <source>Групп точек для проверки: </source>
        <translation>Validation folds: </translation>
    </message>
    <message>
        <source>n	E, %	V, %	M	Цифры</source>
        <extracomment>the heading of the scan&apos;s table: keep the TABs and the letters n, E, V and M</extracomment>
        <translation>n	E, %	V, %	M	Digits</translation>
    </message>
    <message>
        <source>Рекомендуемый индекс: </source>
        <translation>Recommended index: </translation>
    </message>
    <message>
        <source>не определён</source>
        <translation>undetermined</translation>
    </message>
    <message>
        <source>fitora: результат не записан в стандартный вывод: %1</source>
        <translation>fitora: the result was not written to standard output: %1</translation>
    </message>
    <message>
        <source>стандартный вывод закрыт</source>
        <translation>standard output is closed</translation>
    </message>
    <message>
        <source>fitora: %1 (см. fitora --help)</source>
        <translation>fitora: %1 (see fitora --help)</translation>
    </message>
    <message>
        <source>fitora: точки не упорядочены по возрастанию X: укажите --sort, чтобы упорядочить их</source>
        <translation>fitora: the points are not sorted by ascending X: give --sort to sort them</translation>
    </message>
    <message>
        <source>Ряд: </source>
        <translation>Series: </translation>
    </message>
    <message>
        <source>Не выполнено: </source>
        <translation>Not performed: </translation>
    </message>
    <message>
        <source>параметр --lang принимает ru или en</source>
        <translation>option --lang takes ru or en</translation>
    </message>
    <message>
        <source>Использование:
  fitora --fit ФАЙЛ --method x|1/x|exp|ln|fourier --n N [--weights trapezoid|equal] [--classic]
         [--sep tab|semicolon|newline|СИМВОЛ] [--sort] [--format text|tsv|json]
  fitora --scan ФАЙЛ --method М [--n-max N] [--folds K] [--weights ...] [--classic] [--sep ...]
         [--sort] [--format text|tsv|json]
  fitora [--lang ru|en] [ФАЙЛ]   открыть окно программы (с проектом .tf1 или импортом текстового файла)

Аппроксимация без окна: читает проект (.tf1) или текстовую таблицу X и Y (по умолчанию
столбцы разделены TAB или пробелами), выводит коэффициенты (21 значащая цифра), вид функций
ряда, статистику и оценку числа верных цифр. Сообщения о строках файла - в stderr.

  --fit ФАЙЛ        файл проекта или текстовая таблица
  --method М        x, 1/x, exp, ln (метод наименьших квадратов) или fourier (ряд Фурье)
  --n N             максимальный индекс ряда, целое число от 1
                    --method и --n принимают списки через запятую (--method x,fourier --n 3,10):
                    аппроксимируется каждое сочетание; tsv - столбец на ряд, json - {&quot;fits&quot;: [...]}
  --scan ФАЙЛ       подбор индекса: для каждого n от 1 до предела метода ошибка E, ошибка
                    проверки V (на точках, исключённых из подбора), максимум ошибки M и цифры
  --n-max N         наибольший индекс подбора (по умолчанию предел метода)
  --folds K         число групп проверки (по умолчанию 10, при 100 точках и меньше - по одной точке)
  --weights В       trapezoid: крайние точки с весом 1/2 (по умолчанию); equal: равные веса
  --classic         классическая арифметика (нормальные уравнения в степенях X)
  --sep Р           разделитель столбцов текстовой таблицы; newline: X и Y на отдельных строках
  --sort            упорядочить точки по возрастанию X (иначе неупорядоченная таблица отвергается)
  --format Ф        text (по умолчанию), tsv или json
  --lang Я          язык текстов на этот запуск, окна или расчёта: ru (русский) или en (английский);
                    без него - выбранный в меню &quot;Язык / Language&quot; (сначала русский)
  --help            эта справка
  --version         версия программы

Числа в формате json - строки с 21 значащей цифрой: число JSON (double) не вмещает 80 бит.

Код завершения: 0 - успешно, 1 - ошибка файла, аппроксимации или записи результата,
2 - ошибка в параметрах.
</source>
        <translation>Usage:
  fitora --fit FILE --method x|1/x|exp|ln|fourier --n N [--weights trapezoid|equal] [--classic]
         [--sep tab|semicolon|newline|CHAR] [--sort] [--format text|tsv|json]
  fitora --scan FILE --method M [--n-max N] [--folds K] [--weights ...] [--classic] [--sep ...]
         [--sort] [--format text|tsv|json]
  fitora [--lang ru|en] [FILE]   open the program&apos;s window (with a .tf1 project or an imported text file)

Approximation without a window: reads a project (.tf1) or a text table of X and Y (by default
the columns are separated by TABs or blanks), prints the coefficients (21 significant digits), the
series&apos; functions, the statistics and the estimated number of correct digits. File line messages go to stderr.

  --fit FILE        a project file or a text table
  --method M        x, 1/x, exp, ln (least squares) or fourier (Fourier series)
  --n N             the highest series index, an integer from 1
                    --method and --n take comma-separated lists (--method x,fourier --n 3,10):
                    every combination is fitted; tsv - a column per series, json - {&quot;fits&quot;: [...]}
  --scan FILE       index choice: for every n from 1 to the method&apos;s limit the error E, the validation
                    error V (at points left out of the fit), the largest error M and the digits
  --n-max N         the highest index scanned (by default the method&apos;s limit)
  --folds K         the number of validation folds (by default 10; with 100 points or fewer, one point each)
  --weights W       trapezoid: end points with weight 1/2 (default); equal: equal weights
  --classic         classic arithmetic (normal equations in powers of X)
  --sep S           the column separator of a text table; newline: X and Y on separate lines
  --sort            sort the points by ascending X (otherwise an unsorted table is rejected)
  --format F        text (default), tsv or json
  --lang L          the language of the texts for this start, of the window or the run: ru (Russian) or en (English);
                    without it, the one chosen in the menu &quot;Язык / Language&quot; (Russian at first)
  --help            this help
  --version         the program&apos;s version

Numbers in json are strings with 21 significant digits: a JSON number (double) cannot hold 80 bits.

Exit code: 0 - success, 1 - an error in the file, the approximation or writing the result,
2 - an error in the arguments.
</translation>
    </message>
</context>
<context>
    <name>Comparison</name>
    <message>
        <source>Относительная (по площади) ошибка, %</source>
        <translation>Relative (by area) error, %</translation>
    </message>
    <message>
        <source>Максимум абсолютной ошибки</source>
        <translation>Maximum absolute error</translation>
    </message>
    <message>
        <source>Минимум абсолютной ошибки</source>
        <translation>Minimum absolute error</translation>
    </message>
    <message>
        <source>Площадь под табличной функцией</source>
        <translation>Area under the tabulated function</translation>
    </message>
    <message>
        <source>Площадь под рядом</source>
        <translation>Area under the series</translation>
    </message>
    <message>
        <source>Площадь под функцией ошибок</source>
        <translation>Area under the error function</translation>
    </message>
    <message>
        <source>Метод</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Веса точек</source>
        <translation>Point weights</translation>
    </message>
    <message>
        <source>равные</source>
        <translation>equal</translation>
    </message>
    <message>
        <source>крайние 1/2</source>
        <translation>end points 1/2</translation>
    </message>
    <message>
        <source>Арифметика</source>
        <translation>Arithmetic</translation>
    </message>
    <message>
        <source>классическая</source>
        <translation>classic</translation>
    </message>
    <message>
        <source>точная</source>
        <translation>accurate</translation>
    </message>
    <message>
        <source>Верных значащих цифр</source>
        <translation>Correct significant digits</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ряд</source>
        <translation>Series</translation>
    </message>
</context>
<context>
    <name>FileReports</name>
    <message>
        <source>ФАЙЛ: %1<byte value="xd"/>
УЖЕ СУЩЕСТВУЕТ<byte value="xd"/>
ПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?</source>
        <translation>FILE: %1<byte value="xd"/>
ALREADY EXISTS<byte value="xd"/>
OVERWRITE THIS FILE ?</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; записан, но %2 симв. текста нет в кодировке Windows-1251:<byte value="xd"/>
они заменены знаком &quot;?&quot;.</source>
        <extracomment>%1 is the file&apos;s name, %2 the count of characters replaced</extracomment>
        <translation>The file &quot;%1&quot; was written, but %2 characters of the text are not in the Windows-1251 code page:<byte value="xd"/>
they were replaced with &quot;?&quot;.</translation>
    </message>
</context>
<context>
    <name>IndexScan</name>
    <message>
        <source>метод аппроксимации не выбран</source>
        <translation>no approximation method is chosen</translation>
    </message>
    <message>
        <source>в таблице меньше трёх точек</source>
        <translation>the table holds fewer than three points</translation>
    </message>
    <message>
        <source>таблица не отсортирована по X</source>
        <translation>the table is not sorted by X</translation>
    </message>
    <message>
        <source>в таблице слишком мало различных значений X</source>
        <translation>the table has too few distinct X values</translation>
    </message>
    <message>
        <source>E - относительная (по площади) ошибка ряда с индексом n по всем точкам таблицы, как её сообщает аппроксимация; V - ошибка проверки: среднеквадратичная ошибка в точках, исключённых из подбора (внутренние точки делятся на группы, каждая подбирается без своих точек), в процентах от разброса Y. Цифры метода наименьших квадратов - оценка снизу по обусловленности общего разложения всех n: аппроксимация с тем же n может сообщить больше верных цифр, но не меньше.</source>
        <translation>E - the relative (by area) error of the series with index n over all points of the table, as the approximation reports it; V - the validation error: the root-mean-square error at the points left out of the fit (the inner points are split into folds, each fitted without its own points), as a percentage of the spread of Y. The digits of least squares are a lower estimate from the conditioning of the factorisation shared by all n: an approximation with the same n may report more correct digits, but never fewer.</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>  ЖУРНАЛ ОТКРЫТ  ****  %1  **** </source>
        <translation>  JOURNAL OPENED  ****  %1  **** </translation>
    </message>
    <message>
        <source>СОХРАНИТЬ КАК ...</source>
        <translation>SAVE AS ...</translation>
    </message>
</context>
<context>
    <name>KeptFits</name>
    <message>
        <source>Х</source>
        <translation>X</translation>
    </message>
    <message>
        <source>1 / Х</source>
        <translation>1 / X</translation>
    </message>
    <message>
        <source>Exp ( Х )</source>
        <translation>Exp ( X )</translation>
    </message>
    <message>
        <source>Ln ( Х )</source>
        <translation>Ln ( X )</translation>
    </message>
    <message>
        <source>Фурье</source>
        <translation>Fourier</translation>
    </message>
    <message>
        <source>, по прежней таблице</source>
        <translation>, from the previous table</translation>
    </message>
    <message>
        <source>, равные веса</source>
        <translation>, equal weights</translation>
    </message>
    <message>
        <source>, классическая</source>
        <translation>, classic</translation>
    </message>
    <message>
        <source>В сравнении уже 8 рядов. Заменить самый старый?</source>
        <translation>The comparison already holds 8 series. Replace the oldest?</translation>
    </message>
</context>
<context>
    <name>Methods</name>
    <message>
        <source>Метод наименьших квадратов для степенного ряда от Х</source>
        <translation>Least squares for a power series in X</translation>
    </message>
    <message>
        <source>Метод наименьших квадратов для степенного ряда от (1 / Х )</source>
        <translation>Least squares for a power series in (1 / X )</translation>
    </message>
    <message>
        <source>Метод наименьших квадратов для степенного ряда от Exp ( Х )</source>
        <translation>Least squares for a power series in Exp ( X )</translation>
    </message>
    <message>
        <source>Метод наименьших квадратов для степенного ряда от Ln ( Х )</source>
        <translation>Least squares for a power series in Ln ( X )</translation>
    </message>
    <message>
        <source>Разложение в ряд Фурье по Sin и Cos на интервале Period = X кон - X нач.</source>
        <translation>Fourier series expansion in Sin and Cos over the interval Period = X last - X first.</translation>
    </message>
</context>
<context>
    <name>Modal</name>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>… пропущено строк: %1 …</source>
        <translation>… rows left out: %1 …</translation>
    </message>
    <message>
        <source>Отчёт об аппроксимации</source>
        <translation>Approximation Report</translation>
    </message>
    <message>
        <source>Описание: %1</source>
        <translation>Description: %1</translation>
    </message>
    <message>
        <source>Файл: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>не сохранён</source>
        <translation>not saved</translation>
    </message>
    <message>
        <source>Дата: %1 %2</source>
        <extracomment>%1 is the date, %2 the time</extracomment>
        <translation>Date: %1 %2</translation>
    </message>
    <message>
        <source>№</source>
        <extracomment>the heading of the column of point numbers</extracomment>
        <translation>No.</translation>
    </message>
    <message>
        <source>нет результата</source>
        <translation>no result</translation>
    </message>
    <message>
        <source>Метод: %1</source>
        <translation>Method: %1</translation>
    </message>
    <message>
        <source>Индекс ряда: n = %1</source>
        <translation>Series index: n = %1</translation>
    </message>
    <message>
        <source>Арифметика: классическая (нормальные уравнения в степенях X)</source>
        <translation>Arithmetic: classic (normal equations in powers of X)</translation>
    </message>
    <message>
        <source>Арифметика: точная</source>
        <translation>Arithmetic: accurate</translation>
    </message>
</context>
<context>
    <name>SpectrumExport</name>
    <message>
        <source>ВНАЧАЛЕ ВЫПОЛНИТЕ АППРОКСИМАЦИЮ<byte value="xd"/>
ПО МЕТОДУ ФУРЬЕ ...</source>
        <translation>FIRST PERFORM AN APPROXIMATION<byte value="xd"/>
BY THE FOURIER METHOD ...</translation>
    </message>
    <message>
        <source>ТАКОЙ ФАЙЛ УЖЕ СУЩЕСТВУЕТ! <byte value="xd"/>
ПЕРЕЗАПИСАТЬ ФАЙЛ : %1</source>
        <translation>THIS FILE ALREADY EXISTS! <byte value="xd"/>
OVERWRITE THE FILE : %1</translation>
    </message>
</context>
</TS>
