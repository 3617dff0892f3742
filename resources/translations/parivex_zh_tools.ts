<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Base64UrlTool</name>
    <message>
        <source>Base64UrlTool</source>
        <translation>Base64Url工具</translation>
    </message>
    <message>
        <source>Copy Text Or Select File</source>
        <translation>复制文本或选择文件</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Convert Current Edit Select</source>
        <translation>转换当前编辑选中内容</translation>
    </message>
    <message>
        <source>Algorithm</source>
        <translation>算法</translation>
    </message>
    <message>
        <source>Base64 Encoding</source>
        <translation>Base64 编码</translation>
    </message>
    <message>
        <source>Base64Url Encoding</source>
        <translation>Base64Url 编码</translation>
    </message>
    <message>
        <source>Url Encoding</source>
        <translation>Url 编码</translation>
    </message>
    <message>
        <source>Base64 Decoding</source>
        <translation>Base64 解码</translation>
    </message>
    <message>
        <source>Base64Url Decoding</source>
        <translation>Base64Url 解码</translation>
    </message>
    <message>
        <source>Url Decoding</source>
        <translation>Url 解码</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>复制到剪切板</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>File %1 size exceeds 5M, skip ...</source>
        <translation>文件 %1 大小超过5M，跳过 ...</translation>
    </message>
    <message>
        <source>Error Null</source>
        <translation>错误 空</translation>
    </message>
    <message>
        <source>The input is not valid %1, nothing was decoded !</source>
        <translation>输入不是有效的 %1，未解码任何内容！</translation>
    </message>
    <message>
        <source>Copy to clipboard Finished!</source>
        <translation>复制到剪切板完成！</translation>
    </message>
</context>
<context>
    <name>BigFileConversion</name>
    <message>
        <source>Cannot convert! File &apos;%1&apos; is not a regular line feed file .</source>
        <translation>无法转换！文件 &apos;%1&apos; 不是常规换行文件。</translation>
    </message>
    <message>
        <source>replace %1 times ...</source>
        <translation>已替换 %1 次 ...</translation>
    </message>
</context>
<context>
    <name>BigFileProcessor</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Open File %1 failed</source>
        <translation>打开文件 %1 失败</translation>
    </message>
    <message>
        <source>Scan text encode error ! Please manually confirm the file encoding type !</source>
        <translation>扫描文本编码出错！请手动确认文件的编码类型！</translation>
    </message>
    <message>
        <source>File %1 open success. But Exist Garbled code !</source>
        <translation>文件 %1 打开成功，但存在乱码！</translation>
    </message>
    <message>
        <source>change to %1 code .</source>
        <translation>已切换为 %1 编码。</translation>
    </message>
    <message>
        <source>change to %1 code. But Exist Garbled code !</source>
        <translation>已切换为 %1 编码，但存在乱码！</translation>
    </message>
    <message>
        <source>Please select file first !</source>
        <translation>请先选择文件！</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; not exist !</source>
        <translation>文件 &apos;%1&apos; 不存在！</translation>
    </message>
    <message>
        <source>Cannot convert! File &apos;%1&apos; Unknown Encoding !</source>
        <translation>无法转换！文件 &apos;%1&apos; 编码未知！</translation>
    </message>
    <message>
        <source>Cannot convert! Please Select Dest Encoding !</source>
        <translation>无法转换！请选择目标编码！</translation>
    </message>
    <message>
        <source>Encoding conversion or file replacement, must select one option !</source>
        <translation>编码转换与文件替换，至少要选择一项！</translation>
    </message>
    <message>
        <source>RegularExpression Error</source>
        <translation>正则表达式错误</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1，位置 %2</translation>
    </message>
    <message>
        <source>Save Result As New File ...</source>
        <translation>将结果另存为新文件 ...</translation>
    </message>
    <message>
        <source>The original file and destination file cannot be the same !</source>
        <translation>原文件与目标文件不能相同！</translation>
    </message>
    <message>
        <source>Now convert file to %1 , please wait ...</source>
        <translation>正在将文件转换为 %1，请稍候 ...</translation>
    </message>
    <message>
        <source>File %1 has bytes that are not valid %2; they would become replacement characters. Go on all the same?</source>
        <translation>文件 %1 中有不是有效 %2 的字节，它们会变成替换字符。仍要继续吗？</translation>
    </message>
    <message>
        <source>The text has characters that %1 cannot hold; they would be lost. Go on all the same?</source>
        <translation>文本中有 %1 无法容纳的字符，它们将会丢失。仍要继续吗？</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>file %1 convert finished ...</source>
        <translation>文件 %1 转换完成 ...</translation>
    </message>
    <message>
        <source>file %1 convert finished, Replaced %2 times !</source>
        <translation>文件 %1 转换完成，共替换 %2 次！</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>file %1 convert cancel !</source>
        <translation>文件 %1 转换已取消！</translation>
    </message>
    <message>
        <source>Busy, please wait to complete or cancel the task !</source>
        <translation>正忙，请等待任务完成或先取消任务！</translation>
    </message>
</context>
<context>
    <name>BigFileProcessorClass</name>
    <message>
        <source>BigFileProcessor</source>
        <translation>大文件处理</translation>
    </message>
    <message>
        <source>Select File:</source>
        <translation>选择文件：</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>File Encoding Conversion</source>
        <translation>文件编码转换</translation>
    </message>
    <message>
        <source>Src Encode:</source>
        <translation>源编码：</translation>
    </message>
    <message>
        <source>UTF-8 BOM</source>
        <translation>UTF-8 BOM</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>UTF16-LE</source>
        <translation>UTF16-LE</translation>
    </message>
    <message>
        <source>UTF16-BG</source>
        <translation>UTF16-BG</translation>
    </message>
    <message>
        <source>GBK</source>
        <translation>GBK</translation>
    </message>
    <message>
        <source>BIG5</source>
        <translation>BIG5</translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Dest Encode:</source>
        <translation>目标编码：</translation>
    </message>
    <message>
        <source>Large Text Replace</source>
        <translation>大文本替换</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>查找目标：</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>替换为：</translation>
    </message>
    <message>
        <source>Match Options</source>
        <translation>匹配选项</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>区分大小写</translation>
    </message>
    <message>
        <source>Search Mode</source>
        <translation>查找模式</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>Extend(\n,\r,\t,\0,\x...)</source>
        <translation>扩展(\n,\r,\t,\0,\x...)</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>正则表达式</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>File Content Preview</source>
        <translation>文件内容预览</translation>
    </message>
</context>
<context>
    <name>ColumnEdit</name>
    <message>
        <source>ColumnEdit</source>
        <translation>列编辑</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>插入文本</translation>
    </message>
    <message>
        <source>Insert Num</source>
        <translation>插入数字</translation>
    </message>
    <message>
        <source>Initial value:</source>
        <translation>初始值：</translation>
    </message>
    <message>
        <source>increment:</source>
        <translation>增量：</translation>
    </message>
    <message>
        <source>Repetitions:</source>
        <translation>重复次数：</translation>
    </message>
    <message>
        <source>prefix string:</source>
        <translation>前缀字符串：</translation>
    </message>
    <message>
        <source>suffix string</source>
        <translation>后缀字符串</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Decimal </source>
        <translation>十进制 </translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>十六进制</translation>
    </message>
    <message>
        <source>Capital</source>
        <translation>大写</translation>
    </message>
    <message>
        <source>Octal </source>
        <translation>八进制 </translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>二进制</translation>
    </message>
    <message>
        <source>Align Width</source>
        <translation>对齐宽度</translation>
    </message>
    <message>
        <source>AlignLeft</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>AlignRight</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Zero Pad At Head</source>
        <translation>头部补零</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>When the increment is negative, it can only be in decimal mode !</source>
        <translation>增量为负数时，只能使用十进制模式！</translation>
    </message>
</context>
<context>
    <name>DuvazUvu</name>
    <message>
        <source>DuvazUvu</source>
        <translation>通用文件处理</translation>
    </message>
    <message>
        <source>Batch delete rows</source>
        <translation>批量删除行</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Delete file header lines</source>
        <translation>删除文件开头行</translation>
    </message>
    <message>
        <source> row</source>
        <translation> 行</translation>
    </message>
    <message>
        <source>Delete file tail liens  </source>
        <translation>删除文件末尾行  </translation>
    </message>
    <message>
        <source>Delete file lines From</source>
        <translation>删除文件行，从</translation>
    </message>
    <message>
        <source> to</source>
        <translation> 到</translation>
    </message>
    <message>
        <source>keyword</source>
        <translation>关键字</translation>
    </message>
    <message>
        <source>Regular pattern</source>
        <translation>正则模式</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>模式：</translation>
    </message>
    <message>
        <source>Delete containing keywords lines</source>
        <translation>删除包含关键字的行</translation>
    </message>
    <message>
        <source>Delete front and back lines</source>
        <translation>删除开头和末尾行</translation>
    </message>
    <message>
        <source>Delete continuous lines</source>
        <translation>删除连续行</translation>
    </message>
    <message>
        <source>Delete odd lines</source>
        <translation>删除奇数行</translation>
    </message>
    <message>
        <source>Delete even lines</source>
        <translation>删除偶数行</translation>
    </message>
    <message>
        <source>Delete blank lines</source>
        <translation>删除空白行</translation>
    </message>
    <message>
        <source>Delete duplicate lines</source>
        <translation>删除重复行</translation>
    </message>
    <message>
        <source>Batch modify text</source>
        <translation>批量修改文本</translation>
    </message>
    <message>
        <source>Batch to deleted text</source>
        <translation>要删除的文本</translation>
    </message>
    <message>
        <source>replace to text</source>
        <translation>替换为文本</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>Extend(\n,\r,\t,\0,\x...)</source>
        <translation>扩展(\n,\r,\t,\0,\x...)</translation>
    </message>
    <message>
        <source>Delete text</source>
        <translation>删除文本</translation>
    </message>
    <message>
        <source>Replace text</source>
        <translation>替换文本</translation>
    </message>
    <message>
        <source>Delete line front num </source>
        <translation>删除行首数字 </translation>
    </message>
    <message>
        <source>Delete line back num </source>
        <translation>删除行尾数字 </translation>
    </message>
    <message>
        <source>Delete line front blank</source>
        <translation>删除行首空白</translation>
    </message>
    <message>
        <source>Delete line back blank</source>
        <translation>删除行尾空白</translation>
    </message>
    <message>
        <source>Change the line break symbol windows(\r\n)</source>
        <translation>换行符改为 windows(\r\n)</translation>
    </message>
    <message>
        <source>Change the line break symbol linux(\n)</source>
        <translation>换行符改为 linux(\n)</translation>
    </message>
    <message>
        <source>Merge files</source>
        <translation>合并文件</translation>
    </message>
    <message>
        <source>Add text between files:</source>
        <translation>文件之间添加文本：</translation>
    </message>
    <message>
        <source>Add file names between files</source>
        <translation>文件之间添加文件名</translation>
    </message>
    <message>
        <source>Ordinary merger</source>
        <translation>普通合并</translation>
    </message>
    <message>
        <source>Merge+Add text</source>
        <translation>合并+添加文本</translation>
    </message>
    <message>
        <source>Auto replenish  line breaks at file end</source>
        <translation>文件末尾自动补充换行符</translation>
    </message>
    <message>
        <source>Split file</source>
        <translation>拆分文件</translation>
    </message>
    <message>
        <source>Number of splits:</source>
        <translation>拆分份数：</translation>
    </message>
    <message>
        <source>Split by specific characters:</source>
        <translation>按指定字符拆分：</translation>
    </message>
    <message>
        <source>Splits to fix num</source>
        <translation>拆分为固定份数</translation>
    </message>
    <message>
        <source>Split by specific characters</source>
        <translation>按指定字符拆分</translation>
    </message>
    <message>
        <source>Split by linenum</source>
        <translation>按行数拆分</translation>
    </message>
    <message>
        <source>Add or extraction</source>
        <translation>添加或提取</translation>
    </message>
    <message>
        <source>Add to file begin</source>
        <translation>添加到文件开头</translation>
    </message>
    <message>
        <source>Add to file tail</source>
        <translation>添加到文件末尾</translation>
    </message>
    <message>
        <source>skip if exist</source>
        <translation>已存在则跳过</translation>
    </message>
    <message>
        <source>Add to line begin</source>
        <translation>添加到行首</translation>
    </message>
    <message>
        <source>Inc Num +</source>
        <translation>递增数字 +</translation>
    </message>
    <message>
        <source>Start Num</source>
        <translation>起始数字</translation>
    </message>
    <message>
        <source>Add to line tail</source>
        <translation>添加到行尾</translation>
    </message>
    <message>
        <source>Extract email</source>
        <translation>提取邮箱</translation>
    </message>
    <message>
        <source>Retrieve ID card number</source>
        <translation>提取身份证号</translation>
    </message>
    <message>
        <source>Extract qq number</source>
        <translation>提取 QQ 号</translation>
    </message>
    <message>
        <source>Extract hyperlinks</source>
        <translation>提取超链接</translation>
    </message>
    <message>
        <source>Extract phone number</source>
        <translation>提取电话号码</translation>
    </message>
    <message>
        <source>Regular extraction</source>
        <translation>正则提取</translation>
    </message>
    <message>
        <source>Result File</source>
        <translation>结果文件</translation>
    </message>
    <message>
        <source>select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Add to the beginning and end of the file</source>
        <translation>添加到文件的开头和末尾</translation>
    </message>
    <message>
        <source>Add to the beginning and end of the line</source>
        <translation>添加到行的开头和末尾</translation>
    </message>
    <message>
        <source>Extract Text</source>
        <translation>提取文本</translation>
    </message>
    <message>
        <source>Regular testing</source>
        <translation>正则测试</translation>
    </message>
    <message>
        <source>Regular expression testing</source>
        <translation>正则表达式测试</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>illustrate</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>The regularization of this page uses Qt library regularization, which may be different from the regularization rules of the search box.
Clicking on &apos;Find Next&apos; will use the entered regular syntax to search for fields in the current edit box. To test whether the regularization meets the requirements.</source>
        <translation>本页的正则使用 Qt 库的正则，可能与查找框的正则规则不同。
点击“查找下一个”将用输入的正则语法在当前编辑框中查找，以测试正则是否符合要求。</translation>
    </message>
    <message>
        <source>File Path</source>
        <translation>文件路径</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>File Encode</source>
        <translation>文件编码</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>Add Dirs</source>
        <translation>添加目录</translation>
    </message>
    <message>
        <source>Scan EnCode</source>
        <translation>扫描编码</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Select None</source>
        <translation>全不选</translation>
    </message>
    <message>
        <source>Del Sel Line</source>
        <translation>删除选中行</translation>
    </message>
    <message>
        <source>Clear </source>
        <translation>清空 </translation>
    </message>
    <message>
        <source>Create backup file</source>
        <translation>创建备份文件</translation>
    </message>
    <message>
        <source>Start Work</source>
        <translation>开始处理</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Start Del front back lines</source>
        <translation>开始删除开头和末尾行</translation>
    </message>
    <message>
        <source>Start Del continuous lines</source>
        <translation>开始删除连续行</translation>
    </message>
    <message>
        <source>Start Del odd lines</source>
        <translation>开始删除奇数行</translation>
    </message>
    <message>
        <source>Start Del even lines</source>
        <translation>开始删除偶数行</translation>
    </message>
    <message>
        <source>Start Del blank lines</source>
        <translation>开始删除空白行</translation>
    </message>
    <message>
        <source>Start Del dup lines</source>
        <translation>开始删除重复行</translation>
    </message>
    <message>
        <source>Start Del Text</source>
        <translation>开始删除文本</translation>
    </message>
    <message>
        <source>Batch to replace text</source>
        <translation>批量替换文本</translation>
    </message>
    <message>
        <source>Start Del Front Num</source>
        <translation>开始删除行首数字</translation>
    </message>
    <message>
        <source>Start Del Back Num</source>
        <translation>开始删除行尾数字</translation>
    </message>
    <message>
        <source>Start Del Line Front Blank</source>
        <translation>开始删除行首空白</translation>
    </message>
    <message>
        <source>Start Del Line Back Blank</source>
        <translation>开始删除行尾空白</translation>
    </message>
    <message>
        <source>Batch modify line break to windows format</source>
        <translation>批量将换行符改为 windows 格式</translation>
    </message>
    <message>
        <source>Batch modify line break to linux format</source>
        <translation>批量将换行符改为 linux 格式</translation>
    </message>
    <message>
        <source>Start Merge File + Add Text</source>
        <translation>开始合并文件 + 添加文本</translation>
    </message>
    <message>
        <source>Start Merge File</source>
        <translation>开始合并文件</translation>
    </message>
    <message>
        <source>Start Split File</source>
        <translation>开始拆分文件</translation>
    </message>
    <message>
        <source>Start Split File By Text</source>
        <translation>开始按文本拆分文件</translation>
    </message>
    <message>
        <source>Start Split File By LineNum</source>
        <translation>开始按行数拆分文件</translation>
    </message>
    <message>
        <source>Split by specific lineNum:</source>
        <translation>按指定行数拆分：</translation>
    </message>
    <message>
        <source>Start Add Text To File Begin Tail</source>
        <translation>开始添加文本到文件开头末尾</translation>
    </message>
    <message>
        <source>Start Add Text To Line Begin Tail</source>
        <translation>开始添加文本到行首行尾</translation>
    </message>
    <message>
        <source>Start Extract From File</source>
        <translation>开始从文件中提取</translation>
    </message>
    <message>
        <source>busying ...</source>
        <translation>正忙 ...</translation>
    </message>
    <message>
        <source>The work is completed, and the result file is in the same level directory as the original file!</source>
        <translation>处理完成，结果文件与原文件在同一目录下！</translation>
    </message>
    <message>
        <source>Before starting to process the target file,</source>
        <translation>开始处理目标文件之前，</translation>
    </message>
    <message>
        <source>Please close the open file first, otherwise there may be errors!</source>
        <translation>请先关闭已打开的文件，否则可能出错！</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>选择目录</translation>
    </message>
    <message>
        <source>Already the first item !</source>
        <translation>已经是第一项！</translation>
    </message>
    <message>
        <source>Already the last item !</source>
        <translation>已经是最后一项！</translation>
    </message>
    <message>
        <source>Show File in Explorer...</source>
        <translation>在文件管理器中显示文件...</translation>
    </message>
    <message>
        <source>Open File In Editor</source>
        <translation>在编辑器中打开文件</translation>
    </message>
    <message>
        <source>Save File As ...</source>
        <translation>文件另存为 ...</translation>
    </message>
    <message>
        <source>Txt(*.txt);;All types(*.*)</source>
        <translation>文本(*.txt);;所有类型(*.*)</translation>
    </message>
    <message>
        <source>please waiting task finished, or click cancel first !</source>
        <translation>请等待任务完成，或先点击取消！</translation>
    </message>
    <message>
        <source>cat not found file %1</source>
        <translation>找不到文件 %1</translation>
    </message>
    <message>
        <source>skip error encode file %1</source>
        <translation>跳过编码错误的文件 %1</translation>
    </message>
    <message>
        <source>create bak file %1 ...</source>
        <translation>创建备份文件 %1 ...</translation>
    </message>
    <message>
        <source>error: cannot write File &apos;%1&apos; </source>
        <translation>错误：无法写入文件 &apos;%1&apos; </translation>
    </message>
    <message>
        <source>Copy large file %1 finish !</source>
        <translation>大文件 %1 复制完成！</translation>
    </message>
    <message>
        <source>user cancel task ... </source>
        <translation>用户取消任务 ... </translation>
    </message>
    <message>
        <source>busying, please wait ...</source>
        <translation>正忙，请稍候 ...</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>Maybe not text file</source>
        <translation>可能不是文本文件</translation>
    </message>
    <message>
        <source>scan file encode %1</source>
        <translation>扫描文件编码 %1</translation>
    </message>
    <message>
        <source>scan finished, total file %1</source>
        <translation>扫描完成，共 %1 个文件</translation>
    </message>
    <message>
        <source>error encode, tran encode first !</source>
        <translation>编码错误，请先转换编码！</translation>
    </message>
    <message>
        <source>please wait, total file %1,cur scan index %2, scan finish %3%</source>
        <translation>请稍候，共 %1 个文件，当前扫描第 %2 个，已完成 %3%</translation>
    </message>
    <message>
        <source>keyword is null !</source>
        <translation>关键字为空！</translation>
    </message>
    <message>
        <source>The current page contents is empty !</source>
        <translation>当前页面内容为空！</translation>
    </message>
    <message>
        <source>The current page is larger than 20M. Please select a file smaller than 20M for testing to avoid slow speed!</source>
        <translation>当前页面大于 20M。请选择小于 20M 的文件测试，以免速度过慢！</translation>
    </message>
    <message>
        <source>There are no more search results after the current cursor</source>
        <translation>当前光标之后没有更多查找结果</translation>
    </message>
    <message>
        <source>RegularExpression Error</source>
        <translation>正则表达式错误</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1，位置 %2</translation>
    </message>
    <message>
        <source>Delete file lines from %1 to %2: the first line comes after the last !</source>
        <translation>删除文件第 %1 到 %2 行：起始行在结束行之后！</translation>
    </message>
    <message>
        <source>delete text is null !</source>
        <translation>要删除的文本为空！</translation>
    </message>
    <message>
        <source>Enter the line numbers to be divided into: numbers.</source>
        <translation>请输入拆分的行数：数字。</translation>
    </message>
    <message>
        <source>Add file begin or tail text is null !</source>
        <translation>添加到文件开头或末尾的文本为空！</translation>
    </message>
    <message>
        <source>Add file begin or tail text len max be &lt;= 3000 !</source>
        <translation>添加到文件开头或末尾的文本长度必须 &lt;= 3000！</translation>
    </message>
    <message>
        <source>Add line begin or tail must select one  !</source>
        <translation>添加到行首或行尾必须选择一项！</translation>
    </message>
    <message>
        <source>Add line begin text is empty !</source>
        <translation>添加到行首的文本为空！</translation>
    </message>
    <message>
        <source>Add line tail text is empty !</source>
        <translation>添加到行尾的文本为空！</translation>
    </message>
    <message>
        <source>No extraction criteria selected !</source>
        <translation>未选择提取条件！</translation>
    </message>
    <message>
        <source>Please select the result file path</source>
        <translation>请选择结果文件路径</translation>
    </message>
</context>
<context>
    <name>EncodeConvert</name>
    <message>
        <source>EncodeConvert</source>
        <translation>编码转换</translation>
    </message>
    <message>
        <source>select dir</source>
        <translation>选择目录</translation>
    </message>
    <message>
        <source>filePath</source>
        <translation>文件路径</translation>
    </message>
    <message>
        <source>file size</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>file code</source>
        <translation>文件编码</translation>
    </message>
    <message>
        <source>convert code</source>
        <translation>转换编码</translation>
    </message>
    <message>
        <source>convert result</source>
        <translation>转换结果</translation>
    </message>
    <message>
        <source>convert options</source>
        <translation>转换选项</translation>
    </message>
    <message>
        <source>convert to code</source>
        <translation>转换为编码</translation>
    </message>
    <message>
        <source>UTF8</source>
        <translation>UTF8</translation>
    </message>
    <message>
        <source>UTF8 BOM</source>
        <translation>UTF8 BOM</translation>
    </message>
    <message>
        <source>UTF16-LE</source>
        <translation>UTF16-LE</translation>
    </message>
    <message>
        <source>UTF16-BE</source>
        <translation>UTF16-BE</translation>
    </message>
    <message>
        <source>GBK</source>
        <translation>GBK</translation>
    </message>
    <message>
        <source>Big5</source>
        <translation>Big5</translation>
    </message>
    <message>
        <source>Shift-JIS</source>
        <translation>Shift-JIS</translation>
    </message>
    <message>
        <source>deal file ext</source>
        <translation>处理的文件后缀</translation>
    </message>
    <message>
        <source>all support file ext</source>
        <translation>所有支持的文件后缀</translation>
    </message>
    <message>
        <source>all type files (Not recommended)</source>
        <translation>所有类型文件（不推荐）</translation>
    </message>
    <message>
        <source>.h|.cpp</source>
        <translation>.h|.cpp</translation>
    </message>
    <message>
        <source>user defined</source>
        <translation>用户自定义</translation>
    </message>
    <message>
        <source>defined</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Show only convertible files</source>
        <translation>只显示可转换的文件</translation>
    </message>
    <message>
        <source>start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>打开目录</translation>
    </message>
    <message>
        <source>please drop a file dir ...</source>
        <translation>请拖入一个文件目录 ...</translation>
    </message>
    <message>
        <source>Switching file types, rescanning files ...</source>
        <translation>正在切换文件类型，重新扫描文件 ...</translation>
    </message>
    <message>
        <source>Loading scan file, please wait ...</source>
        <translation>正在加载扫描文件，请稍候 ...</translation>
    </message>
    <message>
        <source>start scan file text code, please wait...</source>
        <translation>开始扫描文件文本编码，请稍候...</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>scan finished, total file %1</source>
        <translation>扫描完成，共 %1 个文件</translation>
    </message>
    <message>
        <source>please wait, total file %1,cur scan index %2, scan finish %3%</source>
        <translation>请稍候，共 %1 个文件，当前扫描第 %2 个，已完成 %3%</translation>
    </message>
    <message>
        <source>input file ext()</source>
        <translation>输入文件后缀()</translation>
    </message>
    <message>
        <source>ext (Split With | )</source>
        <translation>后缀（以 | 分隔）</translation>
    </message>
    <message>
        <source>Show File in Explorer...</source>
        <translation>在文件管理器中显示文件...</translation>
    </message>
    <message>
        <source>Delete Select items...</source>
        <translation>删除选中项...</translation>
    </message>
    <message>
        <source>busying, please wait for load scan finish !</source>
        <translation>正忙，请等待加载扫描完成！</translation>
    </message>
    <message>
        <source>already %1 ignore</source>
        <translation>已忽略 %1 个</translation>
    </message>
    <message>
        <source>total file %1, success %2, failed %3 .</source>
        <translation>共 %1 个文件，成功 %2 个，失败 %3 个。</translation>
    </message>
    <message>
        <source>total file %1, success %2, finish 100% .</source>
        <translation>共 %1 个文件，成功 %2 个，已完成 100%。</translation>
    </message>
    <message>
        <source>there is %1 large file that cannot be converted. Please use a large text processor to replace it .</source>
        <translation>有 %1 个大文件无法转换。请使用大文本处理器处理。</translation>
    </message>
    <message>
        <source>convert finished !</source>
        <translation>转换完成！</translation>
    </message>
    <message>
        <source>convert fail [Exceeding size]</source>
        <translation>转换失败 [超出大小]</translation>
    </message>
    <message>
        <source>file %1 convert failed, too large to convert, Please use a large text processor .</source>
        <translation>文件 %1 转换失败，文件过大，请使用大文本处理器。</translation>
    </message>
    <message>
        <source>convert fail</source>
        <translation>转换失败</translation>
    </message>
    <message>
        <source>file %1 convert failed,pleas check...</source>
        <translation>文件 %1 转换失败，请检查...</translation>
    </message>
    <message>
        <source>convert finish</source>
        <translation>转换完成</translation>
    </message>
    <message>
        <source>total file %1,cur deal index %2,finish %3% .</source>
        <translation>共 %1 个文件，当前处理第 %2 个，已完成 %3%。</translation>
    </message>
</context>
<context>
    <name>EncodeFileTask</name>
    <message>
        <source>its encoding is not known</source>
        <translation>其编码未知</translation>
    </message>
    <message>
        <source>it is larger than 200 MiB</source>
        <translation>文件大于 200 MiB</translation>
    </message>
    <message>
        <source>%1 bytes are not valid %2</source>
        <translation>%1 个字节不是有效的 %2</translation>
    </message>
    <message>
        <source>%1 characters cannot be written in %2</source>
        <translation>%1 个字符无法用 %2 写入</translation>
    </message>
</context>
<context>
    <name>FileReplacer</name>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 不是普通文件。</translation>
    </message>
    <message>
        <source>You may not write the file %1.</source>
        <translation>您无权写入文件 %1。</translation>
    </message>
    <message>
        <source>The new content of %1 has no file open.</source>
        <translation>%1 的新内容没有打开的文件。</translation>
    </message>
    <message>
        <source>%1 (the new content is kept in %2)</source>
        <translation>%1（新内容保存在 %2 中）</translation>
    </message>
</context>
<context>
    <name>GotoWin</name>
    <message>
        <source>line %1 column %2</source>
        <translation>行 %1 列 %2</translation>
    </message>
    <message>
        <source>column pos %1 is out of line end !</source>
        <translation>列位置 %1 超出行尾！</translation>
    </message>
</context>
<context>
    <name>GotoWinClass</name>
    <message>
        <source>GotoWin</source>
        <translation>跳转</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>Current is here:</source>
        <translation>当前位置：</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Go to:</source>
        <translation>跳转到：</translation>
    </message>
    <message>
        <source>column:(optional)</source>
        <translation>列：（可选）</translation>
    </message>
    <message>
        <source>Max go Value:</source>
        <translation>最大跳转值：</translation>
    </message>
    <message>
        <source>many times</source>
        <translation>多次</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>跳转</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>LineProcessor</name>
    <message>
        <source>error: cannot write File &apos;%1&apos; </source>
        <translation>错误：无法写入文件 &apos;%1&apos; </translation>
    </message>
    <message>
        <source>Start create result file %1</source>
        <translation>开始创建结果文件 %1</translation>
    </message>
    <message>
        <source>error: cannot read File &apos;%1&apos; </source>
        <translation>错误：无法读取文件 &apos;%1&apos; </translation>
    </message>
    <message>
        <source>deal file %1 size %2 ...</source>
        <translation>处理文件 %1 大小 %2 ...</translation>
    </message>
    <message>
        <source>Cannot convert! File &apos;%1&apos; is not a regular line feed file .</source>
        <translation>无法转换！文件 &apos;%1&apos; 不是常规换行文件。</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; has %2 bytes that are not valid %3 text; it is left as it was .</source>
        <translation>文件 &apos;%1&apos; 有 %2 个字节不是有效的 %3 文本；文件保持原样。</translation>
    </message>
    <message>
        <source>progress 0%</source>
        <translation>进度 0%</translation>
    </message>
    <message>
        <source>file %1 convert cancel !</source>
        <translation>文件 %1 转换取消！</translation>
    </message>
    <message>
        <source>file %1 convert sucess !</source>
        <translation>文件 %1 转换成功！</translation>
    </message>
</context>
<context>
    <name>LineRun</name>
    <message>
        <source>skip error encode file %1</source>
        <translation>跳过编码错误的文件 %1</translation>
    </message>
    <message>
        <source>skip file %1, it is the same file as one processed before .</source>
        <translation>跳过文件 %1，它与之前处理过的文件是同一个文件。</translation>
    </message>
    <message>
        <source>error: cannot write File &apos;%1&apos; </source>
        <translation>错误：无法写入文件 &apos;%1&apos; </translation>
    </message>
    <message>
        <source>Splitting files too many or too few, do not proceed .</source>
        <translation>拆分的文件过多或过少，不予处理。</translation>
    </message>
    <message>
        <source>finished %1, skip %2, total %3. cmd index %4 ...
</source>
        <translation>已完成 %1，跳过 %2，总计 %3。命令序号 %4 ...
</translation>
    </message>
    <message>
        <source>all task finished ... </source>
        <translation>所有任务已完成 ... </translation>
    </message>
    <message>
        <source>The output result file is %s .</source>
        <translation>输出结果文件是 %s 。</translation>
    </message>
    <message>
        <source>user cancel task ... </source>
        <translation>用户取消任务 ... </translation>
    </message>
</context>
<context>
    <name>Md5hash</name>
    <message>
        <source>Busy, please wait to complete or cancel the task</source>
        <translation>正忙，请等待完成或取消任务</translation>
    </message>
    <message>
        <source>File %1 %2 hash is 
%3
</source>
        <translation>文件 %1 的 %2 哈希值是 
%3
</translation>
    </message>
    <message>
        <source>Error Null</source>
        <translation>错误 空</translation>
    </message>
    <message>
        <source>Read large file %1 failed ... </source>
        <translation>读取大文件 %1 失败 ... </translation>
    </message>
    <message>
        <source>Cmp large file %1 finish !</source>
        <translation>大文件 %1 计算完成！</translation>
    </message>
    <message>
        <source>Deal large file size %1 filepath %2 , please wait ...</source>
        <translation>处理大文件，大小 %1 路径 %2 ，请稍候 ...</translation>
    </message>
    <message>
        <source>File %1 hash integrity rate %2% ...</source>
        <translation>文件 %1 哈希计算进度 %2% ...</translation>
    </message>
    <message>
        <source>Cmp large file %1 cancel !</source>
        <translation>大文件 %1 计算已取消！</translation>
    </message>
    <message>
        <source>Copy to clipboard Finished!</source>
        <translation>复制到剪切板完成！</translation>
    </message>
</context>
<context>
    <name>Md5hashClass</name>
    <message>
        <source>MD5 Hash</source>
        <translation>MD5 哈希</translation>
    </message>
    <message>
        <source>Copy Text Or Select File</source>
        <translation>复制文本或选择文件</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Algorithm</source>
        <translation>算法</translation>
    </message>
    <message>
        <source>MD4</source>
        <translation>MD4</translation>
    </message>
    <message>
        <source>SHA1</source>
        <translation>SHA1</translation>
    </message>
    <message>
        <source>SHA3_256</source>
        <translation>SHA3_256</translation>
    </message>
    <message>
        <source>MD5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>SHA256</source>
        <translation>SHA256</translation>
    </message>
    <message>
        <source>Keccak_256</source>
        <translation>Keccak_256</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>复制到剪切板</translation>
    </message>
    <message>
        <source>Cancel Task</source>
        <translation>取消任务</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>ReNameWin</name>
    <message>
        <source>ReNameBatchWin</source>
        <translation>批量重命名</translation>
    </message>
    <message>
        <source>Select Dir</source>
        <translation>选择目录</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>AddDelNameString</source>
        <translation>添加删除名称字符</translation>
    </message>
    <message>
        <source>Add Prefix</source>
        <translation>添加前缀</translation>
    </message>
    <message>
        <source>Del Prefix</source>
        <translation>删除前缀</translation>
    </message>
    <message>
        <source>Add Suffix</source>
        <translation>添加后缀</translation>
    </message>
    <message>
        <source>Del Suffix</source>
        <translation>删除后缀</translation>
    </message>
    <message>
        <source>Lower FileName</source>
        <translation>文件名小写</translation>
    </message>
    <message>
        <source>Upper FileName</source>
        <translation>文件名大写</translation>
    </message>
    <message>
        <source>ChangeExt</source>
        <translation>修改后缀</translation>
    </message>
    <message>
        <source>Modify Ext To</source>
        <translation>后缀修改为</translation>
    </message>
    <message>
        <source>Deal Ext Type</source>
        <translation>处理的后缀类型</translation>
    </message>
    <message>
        <source>All File Ext Type</source>
        <translation>所有文件后缀类型</translation>
    </message>
    <message>
        <source>defined</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Deal Child Dir</source>
        <translation>处理子目录</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>打开目录</translation>
    </message>
    <message>
        <source>input file ext()</source>
        <translation>输入文件后缀()</translation>
    </message>
    <message>
        <source>ext (Start With .)</source>
        <translation>后缀（以 . 开头）</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>A file name cannot hold &apos;/&apos; or a NUL character !</source>
        <translation>文件名不能包含 &apos;/&apos; 或 NUL 字符！</translation>
    </message>
    <message>
        <source>Please Select Dir</source>
        <translation>请选择目录</translation>
    </message>
    <message>
        <source>Please Input Add File Prefix</source>
        <translation>请输入要添加的文件前缀</translation>
    </message>
    <message>
        <source>Please Input Del File Prefix</source>
        <translation>请输入要删除的文件前缀</translation>
    </message>
    <message>
        <source>Please Input Add File Suffix</source>
        <translation>请输入要添加的文件后缀</translation>
    </message>
    <message>
        <source>Please Input Del File Suffix</source>
        <translation>请输入要删除的文件后缀</translation>
    </message>
    <message>
        <source>Please Select One Operator</source>
        <translation>请选择一种操作</translation>
    </message>
    <message>
        <source>Please Select Dir Or Dest Ext</source>
        <translation>请选择目录或目标后缀</translation>
    </message>
    <message>
        <source>rename file in progress, please wait ...</source>
        <translation>正在重命名文件，请稍候 ...</translation>
    </message>
    <message>
        <source>failed %1 file path %2, please check</source>
        <translation>失败 %1，文件路径 %2，请检查</translation>
    </message>
    <message>
        <source>Deal Finished, totol %1 files, failed %2 files</source>
        <translation>处理完成，共 %1 个文件，失败 %2 个</translation>
    </message>
</context>
<context>
    <name>TextOutput</name>
    <message>
        <source>%1 characters cannot be written in %2 and would be lost.</source>
        <translation>%1 个字符无法用 %2 写入，将会丢失。</translation>
    </message>
</context>
</TS>
